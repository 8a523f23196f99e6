// The chat window's picture panels: a picture is decoded in a decoder process at the
// size the panel shows, fitted into it in proportion when it is larger, and only that
// is kept; an animation plays from the frames its decoder made, fitted likewise; a
// picture above the decoding bound is not shown.
#include "FakeWebServer.h"
#include "HeldPictureDecoding.h"
#include "TestPictureDecoder.h"
#include "TestPictures.h"
#include "Wait.h"

#include "chat/PicturePanel.h"
#include "ui/AnimationPlayer.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoding.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kWaitMs = 30000;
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
        QTest::newRow("an animation at its bound: fitted in proportion")
            << gifOnScreen({1024, 1024}, 2) << QSize(100, 100) << true;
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
        ui::PictureDecoding decoding;
        useTestPictureDecoder(decoding);
        chat::PicturePanel panel(decoding);
        panel.resize(kPanelSize);

        QSignalSpy loaded(&panel, &chat::PicturePanel::loadFinished);
        panel.load(web.url("/picture").toLatin1());
        QVERIFY(loaded.wait(kWaitMs));

        QCOMPARE(loaded.first().first().toBool(), !kept.isEmpty());
        QCOMPARE(panel.showsPicture(), !kept.isEmpty());
        auto* player = panel.findChild<ui::AnimationPlayer*>();
        QCOMPARE(player->frameCount() == 2 && player->playing(), animated);
        QCOMPARE(panel.pixmap().size(), kept.isEmpty() ? QSize(0, 0) : kept);
    }

    // A picture is decoded in a decoder process, one at a time: a newer address drops the
    // decode on its way, and a picture that waits for its turn is replaced by a newer
    // one. Only the newest is shown, and its end is reported once.
    void newerPictureReplacesOneOnItsWay()
    {
        FakeWebServer web;
        for (const int width : {40, 50, 60})
            web.serve("/" + QByteArray::number(width), 200, encodedPicture("PNG", Qt::red, {width, 30}));
        ui::PictureDecoding decoding;
        useTestPictureDecoder(decoding);
        chat::PicturePanel panel(decoding);
        panel.resize(kPanelSize);
        auto* decoder = panel.findChild<ui::PictureDecoder*>();
        QVERIFY(decoder);
        QSignalSpy loaded(&panel, &chat::PicturePanel::loadFinished);
        HeldPictureDecoding held(decoding);

        panel.load(web.url("/40").toLatin1());
        QVERIFY(waitUntil([&] { return decoder->waiting(); }, kWaitMs));
        panel.load(web.url("/50").toLatin1());
        QVERIFY(!decoder->busy());
        QVERIFY(waitUntil([&] { return decoder->waiting(); }, kWaitMs));
        panel.load(web.url("/60").toLatin1());
        QVERIFY(!decoder->busy());
        QVERIFY(waitUntil([&] { return decoder->waiting(); }, kWaitMs));
        QCOMPARE(decoding.waitingPictures(), 1);
        QVERIFY(loaded.isEmpty());
        QVERIFY(!panel.showsPicture());

        QVERIFY(held.finishDecodes());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(panel.pixmap().size(), QSize(60, 30));
    }
};

QTEST_MAIN(TestPicturePanel)
#include "test_picturepanel.moc"
