// The restricted-topics frame of the options window: Save/Change Password, the topic
// list with Save Restricted Topics and DeleteTopic, what a reload shows, failed writes,
// and the forgotten-password request as the reflector receives it.
#include "Control.h"
#include "FakeReflector.h"
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "FrameWorld.h"
#include "StallingPort.h"
#include "TestWindows.h"
#include "link/ReflectorSession.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/SocketControl.h"
#include "tools/OptionsWindow.h"
#include "tools/RestrictedTopicsFrame.h"
#include "tools/RestrictedTopicsStore.h"
#include "ui/PanelStatusBar.h"

#include "ui/SharedMenuBar.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QWheelEvent>

#include <QMenuBar>
#include <QTest>

#include <optional>

using platform::MessageAnswer;

namespace {

using Topics = QList<QByteArray>;

// Name of the topics file in the program folder; several tests read its bytes through
// world_->folder().filePath() to prove that a refused or failed action left it untouched.
constexpr char kTopicsFile[] = "vr.dat";
// Name of the password file in the program folder; emptyPasswordFileMeansNoPassword writes it with
// no bytes, and the failed-write test compares its bytes before and after.
constexpr char kPasswordFile[] = "rapc.dat";
// Expected message when Save or Delete is pressed with Text1 empty, whether or not a password is
// stored.
const QString kAskForCurrentPassword =
    QStringLiteral("Please type your Original/Current Password in the Original Password TextBox");
// Expected message when Text1 holds anything other than the stored password, including any text at
// all while no password is stored.
const QString kCurrentPasswordWrong = QStringLiteral(
    "Password incorrect re-type your correct Original/Current Password in the Original Password TextBox");

// The three password boxes in frame order: Text1 (original), Text2 (new) and Text3 (confirmation).
// The same struct is used for what is typed and for what the boxes must hold after the click.
struct Boxes {
    QString original;
    QString changed;
    QString confirmed;
};

} // namespace

// Registering the type lets Boxes serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Boxes)

class TestRestrictedTopicsWindow : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup give every test function, and every data row, a fresh FrameWorld, so files
    // and windows left by one row are gone before the next starts.
    void init();
    void cleanup();

    void saveOrChangePassword_data();
    void saveOrChangePassword();
    void choicesAreTheFixedTopicsSorted();
    void duplicateTopicsAreListedAndStored();
    void onlyTheUsersChoiceAddsATopic();
    void savingTopicsNeedsTheCurrentPassword_data();
    void savingTopicsNeedsTheCurrentPassword();
    void deleteTopic_data();
    void deleteTopic();
    void reopeningShowsTheStoredList();
    void emptyPasswordFileMeansNoPassword();
    void failedWritesShowOneErrorAndKeepTheOldState();
    void controlsFollowTheLogin();
    void ownDisconnectLocksTheWholeFrame();
    void forgottenPasswordRequest_data();
    void forgottenPasswordRequest();
    void forgottenPasswordAnsweredNo();
    void forgottenPasswordWithoutReflector();
    void forgottenPasswordConnectIsBounded();
    void forgottenPasswordLeavesATakenOverSocketAlone();
    void forgottenPasswordWaitsForTheLogin();

private:
    // Looks the frame up by object name on each call rather than caching it, because world_ is
    // rebuilt for every test. It dereferences the result, so the frame must exist.
    RestrictedTopicsFrame& frame() { return *control<RestrictedTopicsFrame>(testWindows().tools.options(), "Frame2"); }
    // Every message box text shown so far in this world, in order. Tests compare the whole list,
    // so one extra box fails them as surely as a wrong text.
    QStringList boxes() { return world_->folder().dialogs().messageTexts(); }
    // Sets the texts directly rather than sending key events, so no key handling of the boxes
    // runs.
    void type(const Boxes& typed)
    {
        control<QLineEdit>(frame(), "Text1")->setText(typed.original);
        control<QLineEdit>(frame(), "Text2")->setText(typed.changed);
        control<QLineEdit>(frame(), "Text3")->setText(typed.confirmed);
    }
    // Reads the boxes back in the same order as type(), for comparison with a Boxes row.
    Boxes typed()
    {
        return {control<QLineEdit>(frame(), "Text1")->text(), control<QLineEdit>(frame(), "Text2")->text(),
                control<QLineEdit>(frame(), "Text3")->text()};
    }
    // Selects by exact, case-sensitive text (findText's default flags) and then calls chooseTopic
    // with that index, skipping mouse and keyboard. A failed QVERIFY here only returns from this
    // helper, but QTest still marks the test as failed.
    void choose(const QString& topic)
    {
        const int index = control<RestrictedTopicChoiceBox>(frame(), "Combo1")->findText(topic);
        QVERIFY(index >= 0);
        frame().chooseTopic(index);
    }
    // Shows the options window with its choice box enabled and in focus; false when the
    // window does not come up.
    bool showTopicChoices()
    {
        // The choice box is enabled before it is focused, because a disabled widget does not take
        // focus and the key events sent later would go elsewhere.
        OptionsWindow& options = testWindows().tools.options();
        options.showRequested();
        frame().setAllControlsEnabled(true);
        control<RestrictedTopicChoiceBox>(frame(), "Combo1")->setFocus();
        return QTest::qWaitForWindowExposed(&options);
    }
    // Panel 1 of the options window's status bar. Its text comes back as bytes and is read as
    // Latin-1.
    QString status()
    {
        return QString::fromLatin1(
            control<ui::PanelStatusBar>(testWindows().tools.options(), "StatusBar1")->panelText(1));
    }
    // Points the server settings at the given local port and sets the user name. That name is the
    // text between the backslash and the comma in every expected request below.
    void pointAt(quint16 port)
    {
        control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddress")->setText(QStringLiteral("127.0.0.1"));
        control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QString::number(port));
        control<QLineEdit>(testWindows().link.userSettings(), "txtUserName")->setText(QStringLiteral("mara"));
    }

    // Optional so that init can build a new world and cleanup can destroy it before the next test
    // begins.
    std::optional<FrameWorld> world_;
};

void TestRestrictedTopicsWindow::init()
{
    world_.emplace();
}

void TestRestrictedTopicsWindow::cleanup()
{
    world_.reset();
}

// Columns: the stored password before (empty means no file is written), the typing, the single
// message box expected, the stored password after, and the boxes after. The rows show the rule for
// the boxes. A change clears all three. A wrong original clears only Text1. A mismatch clears
// Text2 and Text3. A password that cannot be stored leaves all three as typed.
void TestRestrictedTopicsWindow::saveOrChangePassword_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<Boxes>("typing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("passwordAfter");
    QTest::addColumn<Boxes>("boxesAfter");
    const QString changed = QStringLiteral("Password successfully changed...");
    const QString wrong = QStringLiteral("Original Password incorrect...");
    const QString mismatch = QStringLiteral("New Passwords Do Not Match... Please retry...");
    const QString notStorable = passwordNotStorableMessage();
    QTest::newRow("no password yet") << QByteArray() << Boxes{"", "new", "new"} << changed << QByteArray("new")
                                     << Boxes{};
    QTest::newRow("no password yet, original typed")
        << QByteArray() << Boxes{"x", "new", "new"} << wrong << QByteArray() << Boxes{"", "new", "new"};
    QTest::newRow("original left empty") << QByteArray("old") << Boxes{"", "n", "n"}
                                         << QStringLiteral(
                                                "No Password Entered. You need to Type a Password in the text box.")
                                         << QByteArray("old") << Boxes{"", "n", "n"};
    QTest::newRow("right old password") << QByteArray("old") << Boxes{"old", "n2", "n2"} << changed << QByteArray("n2")
                                        << Boxes{};
    QTest::newRow("letter case counts") << QByteArray("old") << Boxes{"Old", "n2", "n2"} << wrong << QByteArray("old")
                                        << Boxes{"", "n2", "n2"};
    QTest::newRow("blanks count in the original")
        << QByteArray("old") << Boxes{"old ", "n2", "n2"} << wrong << QByteArray("old") << Boxes{"", "n2", "n2"};
    QTest::newRow("new ones differ") << QByteArray("old") << Boxes{"old", "a", "b"} << mismatch << QByteArray("old")
                                     << Boxes{"old", "", ""};
    // Both new boxes hold "  n 1  ", so they match as typed. Only the outer blanks are dropped
    // before storing, which gives "n 1" with its inner blank kept.
    QTest::newRow("blanks trimmed") << QByteArray("old") << Boxes{"old", "  n 1  ", "  n 1  "} << changed
                                    << QByteArray("n 1") << Boxes{};
    // " n" and "n" would be equal after trimming, yet they are refused as a mismatch, because the
    // two new boxes are compared before any trimming.
    QTest::newRow("blanks compared as typed")
        << QByteArray("old") << Boxes{"old", " n", "n"} << mismatch << QByteArray("old") << Boxes{"old", "", ""};
    // Matching empty new boxes clear the password. The password file is then read back as an empty
    // value rather than as no value at all.
    QTest::newRow("emptied") << QByteArray("old") << Boxes{"old", "", ""} << changed << QByteArray() << Boxes{};
    QTest::newRow("code 255") << QByteArray("old") << Boxes{"old", "a\u00ff", "a\u00ff"} << notStorable
                              << QByteArray("old") << Boxes{"old", "a\u00ff", "a\u00ff"};
    QTest::newRow("outside Windows-1252") << QByteArray("old") << Boxes{"old", "a\u0411", "a\u0411"} << notStorable
                                          << QByteArray("old") << Boxes{"old", "a\u0411", "a\u0411"};
    // The euro sign is refused by neither rule above, and it is stored as its single Windows-1252
    // byte. The literal is split because a \x escape takes every following hex digit, so "\x805"
    // would be one escape rather than two bytes.
    QTest::newRow("Windows-1252 beyond Latin-1") << QByteArray("old") << Boxes{"old", "\u20ac5", "\u20ac5"} << changed
                                                 << QByteArray("\x80"
                                                               "5")
                                                 << Boxes{};
}

void TestRestrictedTopicsWindow::saveOrChangePassword()
{
    QFETCH(QByteArray, password);
    QFETCH(Boxes, typing);
    QFETCH(QString, message);
    QFETCH(QByteArray, passwordAfter);
    QFETCH(Boxes, boxesAfter);
    if (!password.isEmpty())
        QVERIFY(writeRestrictedPasswordFile(password));
    frame().setAllControlsEnabled(true);
    QCOMPARE(testWindows().tools.options().restrictedPassword(), password);

    type(typing);
    // Command1 is the Save/Change Password button. It is clicked with the mouse, so the button's
    // own signal path runs.
    QTest::mouseClick(control<QPushButton>(frame(), "Command1"), Qt::LeftButton);

    QCOMPARE(boxes(), QStringList{message});
    QCOMPARE(testWindows().tools.options().restrictedPassword(), passwordAfter);
    // The stored password is checked both in the window and in the file, so a change held only in
    // memory would fail.
    QCOMPARE(readRestrictedPasswordFile(), std::optional(passwordAfter));
    const Boxes after = typed();
    QCOMPARE(after.original, boxesAfter.original);
    QCOMPARE(after.changed, boxesAfter.changed);
    QCOMPARE(after.confirmed, boxesAfter.confirmed);
}

// Strict less-than between neighbours proves both the order and the absence of duplicates among
// the 100 fixed choices. QString comparison is by UTF-16 code unit and is case-sensitive.
void TestRestrictedTopicsWindow::choicesAreTheFixedTopicsSorted()
{
    const QComboBox& choices = *control<RestrictedTopicChoiceBox>(frame(), "Combo1");
    QCOMPARE(choices.count(), 100);
    QCOMPARE(choices.itemText(0), QStringLiteral("Acrylic"));
    for (int i = 1; i < choices.count(); ++i)
        QVERIFY(choices.itemText(i - 1) < choices.itemText(i));
    // Choosing nothing leaves the restricted list empty; the choice box and the topic list are
    // separate.
    QVERIFY(frame().topics().isEmpty());
}

// Choosing Zoo, Art and Zoo yields Art, Zoo, Zoo: the list is kept sorted and a repeated choice is
// kept rather than merged.
void TestRestrictedTopicsWindow::duplicateTopicsAreListedAndStored()
{
    QVERIFY(writeRestrictedPasswordFile("pw"));
    frame().setAllControlsEnabled(true);
    choose(QStringLiteral("Zoo"));
    choose(QStringLiteral("Art"));
    choose(QStringLiteral("Zoo"));
    // The list keeps its entries in order; the tree sees them at once.
    QCOMPARE(testWindows().tools.options().restrictedTopics(), (Topics{"Art", "Zoo", "Zoo"}));

    // Command2 saves the topics. Unlike the refused saves in savingTopicsNeedsTheCurrentPassword,
    // a successful save leaves the typed password in Text1.
    control<QLineEdit>(frame(), "Text1")->setText(QStringLiteral("pw"));
    QTest::mouseClick(control<QPushButton>(frame(), "Command2"), Qt::LeftButton);
    QCOMPARE(boxes(), QStringList{QStringLiteral("Restricted Topics saved....")});
    QCOMPARE(control<QLineEdit>(frame(), "Text1")->text(), QStringLiteral("pw"));
    QCOMPARE(readRestrictedTopicsFile(), (Topics{"Art", "Zoo", "Zoo"}));
}

// Typing into the choice box or turning the wheel over it only moves it to a name; the
// user's choice of a name adds it: Return or an arrow key on the closed box, Return on
// the marked name of the open list, or a click on a name.
void TestRestrictedTopicsWindow::onlyTheUsersChoiceAddsATopic()
{
    QVERIFY(showTopicChoices());
    QComboBox& choices = *control<RestrictedTopicChoiceBox>(frame(), "Combo1");
    // The letters make one search however slowly the test runs.
    const int searchInterval = QApplication::keyboardInputInterval();
    // An hour between key presses keeps all four letters of "Trav" in one keyboard search. The
    // scope guard puts the application-wide interval back even when a later check returns early.
    QApplication::setKeyboardInputInterval(60 * 60 * 1000);
    const auto restoreInterval =
        qScopeGuard([searchInterval] { QApplication::setKeyboardInputInterval(searchInterval); });
    QTest::keyClicks(&choices, QStringLiteral("Trav"));
    QCOMPARE(choices.currentText(), QStringLiteral("Travel"));
    // A delta of -120 is one notch turned toward the user. It moves the box to the next name, so
    // UFO must directly follow Travel among the sorted choices.
    QWheelEvent wheel(QPointF(5, 5), choices.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&choices, &wheel);
    QCOMPARE(choices.currentText(), QStringLiteral("UFO"));
    QVERIFY(frame().topics().isEmpty());

    // Return on the closed box adds its current name. Down then moves to the next name,
    // Volleyball, and adds that name as well.
    QTest::keyClick(&choices, Qt::Key_Return);
    QCOMPARE(frame().topics(), Topics{"UFO"});
    QTest::keyClick(&choices, Qt::Key_Down);
    QCOMPARE(frame().topics(), (Topics{"UFO", "Volleyball"}));

    choices.showPopup();
    QAbstractItemView& list = *choices.view();
    // The popup opens and closes asynchronously, so its visibility is polled with QTRY_ rather
    // than checked once.
    QTRY_VERIFY(list.isVisible());
    list.keyboardSearch({}); // a new search, as after a pause in the typing
    QTest::keyClicks(&list, QStringLiteral("Zo"));
    QCOMPARE(list.currentIndex().data().toString(), QStringLiteral("Zoo"));
    // Moving the marked row in the open list by typing adds nothing; the list still holds two
    // topics.
    QCOMPARE(frame().topics().size(), 2);
    QTest::keyClick(&list, Qt::Key_Return);
    QTRY_VERIFY(!list.isVisible());
    QCOMPARE(frame().topics(), (Topics{"UFO", "Volleyball", "Zoo"}));

    choices.showPopup();
    QTRY_VERIFY(list.isVisible());
    // The row is scrolled into view before its rectangle is used, because visualRect of a row
    // outside the viewport would put the click elsewhere.
    const QModelIndex art = choices.model()->index(choices.findText(QStringLiteral("Art")), 0);
    list.scrollTo(art);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(art).center());
    QTRY_VERIFY(!list.isVisible());
    QCOMPARE(frame().topics(), (Topics{"Art", "UFO", "Volleyball", "Zoo"}));
}

// Columns: the stored password (empty means no file), what is typed into Text1, the message
// expected, and Text1 afterwards. Text1 is cleared in every row.
void TestRestrictedTopicsWindow::savingTopicsNeedsTheCurrentPassword_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typedAfter");
    QTest::newRow("no password, none typed") << QByteArray() << QString() << kAskForCurrentPassword << QString();
    QTest::newRow("no password, one typed")
        << QByteArray() << QStringLiteral("x") << kCurrentPasswordWrong << QString();
    QTest::newRow("none typed") << QByteArray("pw") << QString() << kAskForCurrentPassword << QString();
    QTest::newRow("wrong one") << QByteArray("pw") << QStringLiteral("PW") << kCurrentPasswordWrong << QString();
}

// A stored topics file holds Golf, and the list gains Art in memory. Row 0 is then Art, because
// the list is sorted. Save (Command2) and Delete (Command4) are each pressed with the same typing,
// so each must show the same message once. The file bytes and Art's survival prove that neither
// action took effect.
void TestRestrictedTopicsWindow::savingTopicsNeedsTheCurrentPassword()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, typedAfter);
    if (!password.isEmpty())
        QVERIFY(writeRestrictedPasswordFile(password));
    QVERIFY(writeRestrictedTopicsFile({"Golf"}));
    const QByteArray before = fileContent(world_->folder().filePath(kTopicsFile));
    frame().setAllControlsEnabled(true);
    choose(QStringLiteral("Art"));
    control<QListWidget>(frame(), "List1")->setCurrentRow(0);

    for (QPushButton* button : {control<QPushButton>(frame(), "Command2"), control<QPushButton>(frame(), "Command4")}) {
        control<QLineEdit>(frame(), "Text1")->setText(typed);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(frame(), "Text1")->text(), typedAfter);
    }
    QCOMPARE(boxes(), (QStringList{message, message}));
    QCOMPARE(fileContent(world_->folder().filePath(kTopicsFile)), before);
    QCOMPARE(frame().topics(), (Topics{"Art", "Golf"}));
}

// Columns: the topics stored in the file, the list row selected before Delete (-1 selects none),
// and the list expected afterwards. In "one of two alike" only the selected copy goes.
void TestRestrictedTopicsWindow::deleteTopic_data()
{
    QTest::addColumn<Topics>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<Topics>("remaining");
    QTest::newRow("none selected") << Topics{"Art", "Golf"} << -1 << Topics{"Art", "Golf"};
    QTest::newRow("the only entry") << Topics{"Zoo"} << 0 << Topics{};
    QTest::newRow("one of two alike") << Topics{"Art", "Art", "Golf"} << 1 << Topics{"Art", "Golf"};
}

// With the right password, Delete shows no box, whether or not a row was selected. The result is
// written through to the file. An emptied list leaves the topics file with no bytes.
void TestRestrictedTopicsWindow::deleteTopic()
{
    QFETCH(Topics, stored);
    QFETCH(int, selected);
    QFETCH(Topics, remaining);
    QVERIFY(writeRestrictedPasswordFile("pw"));
    QVERIFY(writeRestrictedTopicsFile(stored));
    frame().setAllControlsEnabled(true);
    if (selected >= 0)
        control<QListWidget>(frame(), "List1")->setCurrentRow(selected);
    control<QLineEdit>(frame(), "Text1")->setText(QStringLiteral("pw"));

    QTest::mouseClick(control<QPushButton>(frame(), "Command4"), Qt::LeftButton);
    QVERIFY(boxes().isEmpty());
    QCOMPARE(frame().topics(), remaining);
    QCOMPARE(readRestrictedTopicsFile(), remaining);
    if (remaining.isEmpty())
        QCOMPARE(fileContent(world_->folder().filePath(kTopicsFile)), QByteArray());
}

// The file holds Golf and Art in that order but is loaded sorted. Zoo is chosen but not saved
// before the window closes.
void TestRestrictedTopicsWindow::reopeningShowsTheStoredList()
{
    QVERIFY(writeRestrictedPasswordFile("pw"));
    QVERIFY(writeRestrictedTopicsFile({"Golf", "Art"}));
    OptionsWindow& options = testWindows().tools.options();
    options.showRequested();
    frame().setAllControlsEnabled(true);
    choose(QStringLiteral("Zoo"));
    control<QLineEdit>(frame(), "Text1")->setText(QStringLiteral("pw"));
    const QByteArray storedBytes = fileContent(world_->folder().filePath(kTopicsFile));

    // Closing resets the frame: it clears Text1, disables the password boxes and the topic list,
    // drops the unsaved Zoo, keeps the stored password and all 100 choices, and hides the window.
    options.close();
    // What was not stored is gone; the files are as they were, byte for byte.
    QCOMPARE(options.restrictedTopics(), (Topics{"Art", "Golf"}));
    QCOMPARE(fileContent(world_->folder().filePath(kTopicsFile)), storedBytes);
    QVERIFY(control<QLineEdit>(frame(), "Text1")->text().isEmpty());
    QVERIFY(!options.passwordBoxesEnabled());
    QVERIFY(!control<QListWidget>(frame(), "List1")->isEnabled());
    QCOMPARE(control<RestrictedTopicChoiceBox>(frame(), "Combo1")->count(), 100);
    QCOMPARE(testWindows().tools.options().restrictedPassword(), QByteArray("pw"));
    QVERIFY(!options.isVisible());
}

void TestRestrictedTopicsWindow::emptyPasswordFileMeansNoPassword()
{
    // A password file that exists but holds no bytes counts as no password, so an empty original
    // is accepted as in the "no password yet" row.
    world_->writeProgramFile(kPasswordFile, "");
    frame().setAllControlsEnabled(true);
    QVERIFY(testWindows().tools.options().restrictedPassword().isEmpty());
    type({"", "fresh", "fresh"});
    frame().savePassword();
    QCOMPARE(boxes(), QStringList{QStringLiteral("Password successfully changed...")});
    QCOMPARE(testWindows().tools.options().restrictedPassword(), QByteArray("fresh"));
}

// Three writes, for a password change, a topics save and a delete, are attempted while a
// FileSizeLimit of 3 is in force inside the block. Each must show exactly one box that is not a
// success text. Memory and both files must keep their earlier state, except that the unsaved Zoo
// stays in the list.
void TestRestrictedTopicsWindow::failedWritesShowOneErrorAndKeepTheOldState()
{
    QVERIFY(writeRestrictedPasswordFile("old"));
    QVERIFY(writeRestrictedTopicsFile({"Art", "Golf"}));
    const QByteArray oldPassword = fileContent(world_->folder().filePath(kPasswordFile));
    const QByteArray oldTopics = fileContent(world_->folder().filePath(kTopicsFile));
    frame().setAllControlsEnabled(true);
    choose(QStringLiteral("Zoo"));
    {
        FileSizeLimit limit(3);
        type({"old", "much longer", "much longer"});
        frame().savePassword();
        // Text1 is typed again before the topics save, so that save is attempted with the right
        // password whatever the failed change did to the box.
        control<QLineEdit>(frame(), "Text1")->setText(QStringLiteral("old"));
        frame().saveTopics();
        control<QListWidget>(frame(), "List1")->setCurrentRow(0);
        frame().deleteTopic();
    }
    const QStringList shown = boxes();
    QCOMPARE(shown.size(), 3);
    for (const QString& text : shown) {
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains(QStringLiteral("successfully")) && !text.contains(QStringLiteral("saved")));
    }
    QCOMPARE(testWindows().tools.options().restrictedPassword(), QByteArray("old"));
    QCOMPARE(frame().topics(), (Topics{"Art", "Golf", "Zoo"}));
    QCOMPARE(fileContent(world_->folder().filePath(kPasswordFile)), oldPassword);
    QCOMPARE(fileContent(world_->folder().filePath(kTopicsFile)), oldTopics);
}

// Logging in is modelled by setPasswordBoxesEnabled. It opens only the password boxes. Only
// setAllControlsEnabled enables the four buttons, the choice box and the topic list.
void TestRestrictedTopicsWindow::controlsFollowTheLogin()
{
    OptionsWindow& options = testWindows().tools.options();
    QVERIFY(!options.passwordBoxesEnabled());
    options.setPasswordBoxesEnabled(true);
    QVERIFY(options.passwordBoxesEnabled());
    // The login opens the password boxes only; the rest follows the window's own commands.
    QVERIFY(!control<QPushButton>(frame(), "Command1")->isEnabled());
    QVERIFY(!control<RestrictedTopicChoiceBox>(frame(), "Combo1")->isEnabled());
    frame().setAllControlsEnabled(true);
    for (QWidget* control : std::initializer_list<QWidget*>{
             control<QPushButton>(frame(), "Command1"), control<QPushButton>(frame(), "Command2"),
             control<QPushButton>(frame(), "Command3"), control<QPushButton>(frame(), "Command4"),
             control<RestrictedTopicChoiceBox>(frame(), "Combo1"), control<QListWidget>(frame(), "List1")})
        QVERIFY(control->isEnabled());
}

// Disconnecting from the options window's own menu bar turns every control back off, including
// those enabled by setAllControlsEnabled.
void TestRestrictedTopicsWindow::ownDisconnectLocksTheWholeFrame()
{
    OptionsWindow& options = testWindows().tools.options();
    frame().setAllControlsEnabled(true);
    auto* disconnectItem = ui::menuAction(*options.findChild<QMenuBar*>(), QStringLiteral("mnuDisconnect"));
    QVERIFY(disconnectItem);
    disconnectItem->trigger();
    QVERIFY(!options.passwordBoxesEnabled());
    QVERIFY(!control<QPushButton>(frame(), "Command1")->isEnabled());
    QVERIFY(!control<QListWidget>(frame(), "List1")->isEnabled());
    QVERIFY(!control<RestrictedTopicChoiceBox>(frame(), "Combo1")->isEnabled());
}

// The request is "/ForgotPassword\" followed by the user name, a comma and the stored password as
// it is: commas and blanks inside the password are not escaped. The "\\" in the literal is one
// backslash. In the third row the session socket is already connected, so the request arrives on a
// second connection.
void TestRestrictedTopicsWindow::forgottenPasswordRequest_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("socketLeftOpen");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("with a password") << QByteArray("Se,cr et") << false << QByteArray("/ForgotPassword\\mara,Se,cr et");
    QTest::newRow("no password ends in the comma") << QByteArray() << false << QByteArray("/ForgotPassword\\mara,");
    QTest::newRow("socket open from an earlier request")
        << QByteArray("pw") << true << QByteArray("/ForgotPassword\\mara,pw");
}

// The fake reflector listens on a local port, and the settings point at it. One Yes is queued for
// the confirmation box, which must be the only box shown. The request arrives exactly once and as
// the expected bytes.
void TestRestrictedTopicsWindow::forgottenPasswordRequest()
{
    QFETCH(QByteArray, password);
    QFETCH(bool, socketLeftOpen);
    QFETCH(QByteArray, request);
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    pointAt(reflector.port());
    // The backup address and an enciphered traffic change nothing: the request goes to
    // the primary address, in clear.
    control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddressBackUp")->setText(QStringLiteral("192.0.2.1"));
    testSession().setEncryptTraffic(true);
    // An empty password is written here too, so the write itself must succeed for the "no
    // password" row.
    QVERIFY(writeRestrictedPasswordFile(password)); // the password in use, as the load reads it
    // The frame is reached only after the password file is written; the returned reference is not
    // used.
    frame();
    platform::SocketControl& socket = testSession().connection().socket();
    if (socketLeftOpen) {
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), reflector.port()).ok());
        QTRY_COMPARE(socket.state(), platform::SocketControl::State::Connected);
    }
    world_->folder().dialogs().queueAnswer(MessageAnswer::Yes);

    frame().forgotPassword();

    const platform::MessageBoxRequest& asked = world_->folder().dialogs().messageBoxes().first();
    QCOMPARE(asked.title, QStringLiteral("Forgot Password..."));
    QCOMPARE(asked.buttons, platform::MessageButtons::YesNo);
    // The confirmation box offers Yes and No and has No as its default button.
    QCOMPARE(asked.defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
    QCOMPARE(boxes().size(), 1);
    QTRY_COMPARE(status(), QStringLiteral("Password request sent to Larkspire Server..."));
    QTRY_COMPARE(reflector.requestTexts(), QList<QByteArray>{request});
    QCOMPARE(reflector.requests().first().received, request);
    // With a socket already open there are two connections: the earlier one and a new one for the
    // request.
    QCOMPARE(reflector.connections().size(), socketLeftOpen ? 2 : 1);
}

void TestRestrictedTopicsWindow::forgottenPasswordAnsweredNo()
{
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    pointAt(reflector.port());
    world_->folder().dialogs().queueAnswer(MessageAnswer::No);
    frame().forgotPassword();
    QCOMPARE(boxes().last(), QStringLiteral("Password Request cancelled..."));
    // Return presses the box's default button, No: the password does not go out.
    frame().forgotPassword();
    QCOMPARE(boxes().last(), QStringLiteral("Password Request cancelled..."));
    // The wait gives a stray connection time to reach the reflector before the test checks that
    // none arrived.
    QTest::qWait(100);
    QVERIFY(reflector.connections().isEmpty());
}

void TestRestrictedTopicsWindow::forgottenPasswordWithoutReflector()
{
    // The reflector is destroyed as soon as its port is known, so nothing listens there when the
    // request connects.
    quint16 port = 0;
    {
        FakeReflector gone;
        QVERIFY(gone.listen());
        port = gone.port();
    }
    pointAt(port);
    world_->folder().dialogs().queueAnswer(MessageAnswer::Yes);
    frame().forgotPassword();
    QTRY_COMPARE(status(), QStringLiteral("Message Not Sent... Failed to connect to Server..."));
    // The failure appears only in the status bar; the confirmation box is the only box shown.
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(testSession().connection().socket().state(), platform::SocketControl::State::Closed);
}

void TestRestrictedTopicsWindow::forgottenPasswordConnectIsBounded()
{
    // A port that is nonzero shows that StallingPort obtained a port. The request's connect there
    // fails to finish and is bounded by the request's own limit. That end is reported in a message
    // box, not in the status bar, and the socket is left closed.
    StallingPort stalling;
    QVERIFY(stalling.port() != 0);
    pointAt(stalling.port());
    world_->folder().dialogs().queueAnswer(MessageAnswer::Yes);
    frame().forgotPassword();
    QTRY_COMPARE(boxes().last(), QStringLiteral("Could not connect to Larkspire Server"));
    QCOMPARE(testSession().connection().socket().state(), platform::SocketControl::State::Closed);
}

// A login started while the request still connects takes the socket over: the request
// ends there, and once its connect limit has passed it has neither closed the login's
// connection nor said a word.
void TestRestrictedTopicsWindow::forgottenPasswordLeavesATakenOverSocketAlone()
{
    StallingPort stalling;
    QVERIFY(stalling.port() != 0);
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    reflector.acceptLogin("42");
    // The request first connects to the stalling port and stays in Connecting. Only then is the
    // port switched to the reflector, so the login, not the request, reaches it.
    pointAt(stalling.port());
    world_->folder().dialogs().queueAnswer(MessageAnswer::Yes);
    frame().forgotPassword();
    QTRY_VERIFY(testSession().connection().socket().state() == platform::SocketControl::State::Connecting);

    control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QString::number(reflector.port()));
    testSession().logIn();

    // Twice the request's connect limit, scaled by the world's time scale, makes sure that the
    // limit has passed before the checks below.
    QTest::qWait(int(2 * kRequestConnectLimitMs * FrameWorld::kTimeScale));
    QTRY_VERIFY(!testSession().busy());
    QVERIFY(testSession().loggedIn());
    QCOMPARE(boxes().size(), 1);
    QVERIFY(status().isEmpty());
    // The reflector saw only the login text, so the request sent nothing on the socket it lost.
    QCOMPARE(reflector.requestTexts(), QList<QByteArray>{"/Login/,mara,"});
}

// Asked for while a login connects, the request waits for the login's end and goes out
// on a connection of its own: the two never share a connection or join their bytes.
void TestRestrictedTopicsWindow::forgottenPasswordWaitsForTheLogin()
{
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    reflector.acceptLogin("42");
    pointAt(reflector.port());
    QVERIFY(writeRestrictedPasswordFile("pw")); // the password in use, as the load reads it
    frame();
    world_->folder().dialogs().queueAnswer(MessageAnswer::Yes);

    // The login is still connecting to the primary address when the request is asked for.
    testSession().logIn();
    QCOMPARE(testSession().status(), ReflectorSession::Status::ConnectingPrimary);
    frame().forgotPassword();

    QTRY_COMPARE(status(), QStringLiteral("Password request sent to Larkspire Server..."));
    QTRY_COMPARE(reflector.requestTexts(), (QList<QByteArray>{"/Login/,mara,", "/ForgotPassword\\mara,pw"}));
    // Index 0, the login, came on the first connection, and index 1, the request, on the second.
    QCOMPARE(reflector.requests()[0].connection, 0);
    QCOMPARE(reflector.requests()[1].connection, 1);
    QVERIFY(testSession().loggedIn());
}

QTEST_MAIN(TestRestrictedTopicsWindow)
#include "test_restrictedtopicswindow.moc"
