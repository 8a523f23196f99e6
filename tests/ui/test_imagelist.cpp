// A picture added as its drawing is drawn on its first use, once for the list and its
// copies, and is then the same picture as one given drawn: scaled to the list's size and
// see-through where it has the mask colour.
#include "ui/ImageList.h"

#include <QPainter>
#include <QTest>

class TestImageList : public QObject {
    Q_OBJECT
private slots:
    void aDrawnPictureIsMadeOnFirstUseAsAGivenOne_data();
    void aDrawnPictureIsMadeOnFirstUseAsAGivenOne();
};

namespace {

// A 32 x 32 picture: a red square on a magenta ground, the mask colour.
QPixmap drawing()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::magenta);
    QPainter painter(&pixmap);
    painter.fillRect(8, 8, 16, 16, Qt::red);
    return pixmap;
}

QImage pixelsOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestImageList::aDrawnPictureIsMadeOnFirstUseAsAGivenOne_data()
{
    QTest::addColumn<bool>("byIcon"); // first used through the icon, else through picture()
    QTest::newRow("icon first") << true;
    QTest::newRow("picture first") << false;
}

void TestImageList::aDrawnPictureIsMadeOnFirstUseAsAGivenOne()
{
    QFETCH(bool, byIcon);
    ui::ImageList given(QSize(48, 48));
    given.setMaskColour(Qt::magenta);
    QVERIFY(given.add("Folder", "tag", drawing()));

    ui::ImageList drawn(QSize(48, 48));
    drawn.setMaskColour(Qt::magenta);
    int draws = 0;
    QVERIFY(drawn.addDrawn("Folder", "tag", [&] {
        ++draws;
        return drawing();
    }));
    QVERIFY(!drawn.addDrawn("Folder", "other", [&] { return drawing(); })); // the key is taken
    const ui::ImageList copy = drawn;
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(drawn.tag(1), QByteArray("tag"));
    QVERIFY(drawn.findIcon("Folder"));
    QCOMPARE(draws, 0);

    const QImage expected = pixelsOf(given.picture(1));
    QCOMPARE(expected.pixelColor(0, 0).alpha(), 0);
    if (byIcon)
        QCOMPARE(pixelsOf(copy.icon("Folder").pixmap(QSize(48, 48))), expected);
    QCOMPARE(pixelsOf(drawn.picture(1)), expected);
    QCOMPARE(pixelsOf(copy.picture(1)), expected);
    QCOMPARE(pixelsOf(drawn.findIcon("Folder")->pixmap(QSize(48, 48))), expected);
    QCOMPARE(draws, 1);
}

QTEST_MAIN(TestImageList)
#include "test_imagelist.moc"
