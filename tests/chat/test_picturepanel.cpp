// The chat window's picture panels: a picture is decoded at the size the panel shows,
// fitted into it in proportion when it is larger, and only that is kept; an animation
// plays; a picture above the decoding bound is not shown.
#include "FakeWebServer.h"
#include "HeldPictureDecoding.h"
#include "TestPictures.h"
#include "Wait.h"

#include "chat/PicturePanel.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureDecoder.h"

#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {

constexpr int kWaitMs = 10000;
constexpr QSize kPanelSize(200, 100);

} // namespace

class TestPicturePanel : public QObject {
    Q_OBJECT

private slots:
    void pictureIsKeptAtTheShownSize_data()
    {
        static_assert(ui::kMaxPicturePixels == 4096LL * 4096);
        static_assert(ui::kMaxAnimationPixels == 1024LL * 1024);
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("kept"); // empty: nothing shown
        QTest::addColumn<bool>("animated");

        QTest::newRow("smaller than the panel") << encodedPicture("PNG", Qt::red, {40, 30}) << QSize(40, 30) << false;
        QTest::newRow("larger: fitted in proportion")
            << encodedPicture("PNG", Qt::red, {1000, 1000}) << QSize(100, 100) << false;
        QTest::newRow("wider") << encodedPicture("JPG", Qt::red, {2000, 500}) << QSize(200, 50) << false;
        QTest::newRow("at the bound") << monochromePng({4096, 4096}) << QSize(100, 100) << false;
        QTest::newRow("one row above the bound") << monochromePng({4096, 4097}) << QSize() << false;
        QTest::newRow("5600 x 5600") << monochromePng({5600, 5600}) << QSize() << false;
        QTest::newRow("an animation of one pixel on a screen of 5600 x 5600")
            << gifOnScreen({5600, 5600}, 2) << QSize() << false;
        QTest::newRow("an animation at its bound") << gifOnScreen({1024, 1024}, 2) << QSize(1024, 1024) << true;
        QTest::newRow("an animation above its bound is shown still")
            << gifOnScreen({1025, 1024}, 2) << QSize(1025, 1024).scaled(kPanelSize, Qt::KeepAspectRatio) << false;
    }

    void pictureIsKeptAtTheShownSize()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QSize, kept);
        QFETCH(bool, animated);
        FakeWebServer web;
        web.serve("/picture", 200, picture);
        QThreadPool pool;
        chat::PicturePanel panel(pool);
        panel.resize(kPanelSize);

        QSignalSpy loaded(&panel, &chat::PicturePanel::loadFinished);
        panel.load(web.url("/picture").toLatin1());
        QVERIFY(loaded.wait(kWaitMs));

        QCOMPARE(loaded.first().first().toBool(), !kept.isEmpty());
        QCOMPARE(panel.showsPicture(), !kept.isEmpty());
        QCOMPARE(panel.movie() != nullptr, animated);
        if (animated)
            QCOMPARE(panel.movie()->currentImage().size(), kept);
        else
            QCOMPARE(panel.pixmap().size(), kept.isEmpty() ? QSize(0, 0) : kept);
    }

    // A still picture is decoded off the window's thread, one at a time: a newer address
    // drops the decode on its way, and a picture that waits for its turn is replaced by
    // a newer one. Only the newest is shown, and its end is reported once.
    void newerPictureReplacesOneOnItsWay()
    {
        FakeWebServer web;
        for (const int width : {40, 50, 60})
            web.serve("/" + QByteArray::number(width), 200, encodedPicture("PNG", Qt::red, {width, 30}));
        QThreadPool pool;
        chat::PicturePanel panel(pool);
        panel.resize(kPanelSize);
        auto* decoder = panel.findChild<ui::PictureDecoder*>();
        QVERIFY(decoder);
        QSignalSpy loaded(&panel, &chat::PicturePanel::loadFinished);
        HeldPictureDecoding held(pool);

        panel.load(web.url("/40").toLatin1());
        QVERIFY(waitUntil([&] { return decoder->busy(); }, kWaitMs));
        panel.load(web.url("/50").toLatin1());
        QVERIFY(waitUntil([&] { return decoder->waiting(); }, kWaitMs));
        panel.load(web.url("/60").toLatin1());
        QVERIFY(!decoder->busy());
        QVERIFY(waitUntil([&] { return decoder->waiting(); }, kWaitMs));
        QVERIFY(loaded.isEmpty());
        QVERIFY(!panel.showsPicture());

        held.finishDecodes();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(panel.pixmap().size(), QSize(60, 30));
    }
};

QTEST_MAIN(TestPicturePanel)
#include "test_picturepanel.moc"
