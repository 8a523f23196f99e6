// An icon made on its first use: nothing is made before a picture or a size is asked
// for, it is made once for all copies, and the program's style hands out the menu
// bars' extension arrows so, looking as the toolkit's own.
#include "ui/DeferredIcon.h"
#include "ui/IndicatorStyle.h"

#include <QApplication>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>

class TestDeferredIcon : public QObject {
    Q_OBJECT
private slots:
    void madeOnceOnFirstUse();
    void extensionArrowsLookAsTheToolkitsOwn_data();
    void extensionArrowsLookAsTheToolkitsOwn();
};

void TestDeferredIcon::madeOnceOnFirstUse()
{
    int made = 0;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon = ui::deferredIcon([&] {
        ++made;
        return QIcon(red);
    });
    const QIcon copy = icon;
    QVERIFY(!icon.isNull());
    QCOMPARE(made, 0);

    QCOMPARE(copy.pixmap(QSize(16, 16)).toImage(), red.toImage());
    QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    QCOMPARE(icon.pixmap(QSize(16, 16)).toImage(), red.toImage());
    QCOMPARE(made, 1);
}

void TestDeferredIcon::extensionArrowsLookAsTheToolkitsOwn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("arrow");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
}

void TestDeferredIcon::extensionArrowsLookAsTheToolkitsOwn()
{
    QFETCH(QStyle::StandardPixmap, arrow);
    ui::useVisibleIndicators();
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    const QImage own = style->baseStyle()->standardIcon(arrow).pixmap(QSize(16, 16)).toImage();
    QVERIFY(!own.isNull());
    QCOMPARE(style->standardIcon(arrow).pixmap(QSize(16, 16)).toImage(), own);
}

QTEST_MAIN(TestDeferredIcon)
#include "test_deferredicon.moc"
