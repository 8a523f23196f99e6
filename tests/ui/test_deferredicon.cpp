// An icon made on its first use: nothing is made before a picture or a size is asked
// for, it is made once for all copies. The program's style hands out the icons that
// the first windows ask for, and draws a group box's frame, without loading an image
// format plugin, looking as the toolkit's own.
#include "ui/DeferredIcon.h"
#include "ui/IndicatorStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestDeferredIcon : public QObject {
    Q_OBJECT
private slots:
    // First: once any picture has been read with its format guessed, the plugins stay.
    void aSubWindowWithAGroupBoxLoadsNoImagePlugin();
    void madeOnceOnFirstUse();
    void iconsLookAsTheToolkitsOwn_data();
    void iconsLookAsTheToolkitsOwn();
    void groupBoxLooksAsTheToolkitsOwn_data();
    void groupBoxLooksAsTheToolkitsOwn();
};

namespace {

// A group box with a title and a label, as the windows hold them.
std::unique_ptr<QGroupBox> groupBox(QStyle* style, const QString& title = QStringLiteral("Connection Speed"))
{
    auto box = std::make_unique<QGroupBox>(title);
    auto* layout = new QVBoxLayout(box.get());
    layout->addWidget(new QLabel(QStringLiteral("Modem"), box.get()));
    box->resize(200, 90);
    if (style) {
        box->setStyle(style);
        for (QWidget* child : box->findChildren<QWidget*>())
            child->setStyle(style);
    }
    return box;
}

// Sets a flag when the widget has been painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, bool& painted) : painted_(painted) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    bool& painted_;
};

} // namespace

void TestDeferredIcon::aSubWindowWithAGroupBoxLoadsNoImagePlugin()
{
    ui::useVisibleIndicators();
    QMdiArea area;
    QGroupBox* box = groupBox(nullptr).release();
    bool painted = false;
    PaintWatch watch(*box, painted);
    area.addSubWindow(box)->show();
    area.resize(400, 300);
    area.show();
    QTRY_VERIFY(painted);

    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), "an image format plugin was loaded");
}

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

void TestDeferredIcon::iconsLookAsTheToolkitsOwn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("horizontal extension arrow") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("vertical extension arrow") << QStyle::SP_ToolBarVerticalExtensionButton;
    QTest::newRow("window menu") << QStyle::SP_TitleBarMenuButton;
    QTest::newRow("minimize") << QStyle::SP_TitleBarMinButton;
    QTest::newRow("maximize") << QStyle::SP_TitleBarMaxButton;
    QTest::newRow("close") << QStyle::SP_TitleBarCloseButton;
    QTest::newRow("restore") << QStyle::SP_TitleBarNormalButton;
    QTest::newRow("shade") << QStyle::SP_TitleBarShadeButton;
    QTest::newRow("unshade") << QStyle::SP_TitleBarUnshadeButton;
    QTest::newRow("context help") << QStyle::SP_TitleBarContextHelpButton;
}

void TestDeferredIcon::iconsLookAsTheToolkitsOwn()
{
    QFETCH(QStyle::StandardPixmap, icon);
    ui::useVisibleIndicators();
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    for (const int size : {16, 24, 32, 64}) {
        const QImage own = style->baseStyle()->standardIcon(icon).pixmap(QSize(size, size)).toImage();
        QVERIFY(!own.isNull());
        QCOMPARE(style->standardIcon(icon).pixmap(QSize(size, size)).toImage(), own);
    }
}

void TestDeferredIcon::groupBoxLooksAsTheToolkitsOwn_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("titled") << QStringLiteral("Connection Speed");
    QTest::newRow("untitled") << QString();
}

void TestDeferredIcon::groupBoxLooksAsTheToolkitsOwn()
{
    QFETCH(QString, title);
    ui::useVisibleIndicators();
    const std::unique_ptr<QStyle> toolkitStyle(QStyleFactory::create(QStringLiteral("fusion")));
    const std::unique_ptr<QGroupBox> own = groupBox(toolkitStyle.get(), title);
    const std::unique_ptr<QGroupBox> program = groupBox(nullptr, title);
    QCOMPARE(program->grab().toImage(), own->grab().toImage());
}

QTEST_MAIN(TestDeferredIcon)
#include "test_deferredicon.moc"
