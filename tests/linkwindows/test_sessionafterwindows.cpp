// A session that outlives the program's windows, as a session made before them and
// ended after them does: the windows' joins to it end with their owners, and it is
// handed settings that refer to no window, so asking it and driving a login after the
// windows have ended touch nothing of theirs. The sanitizer build tells a use of a
// window that has gone.
#include "FakeReflector.h"
#include "TempProgramFolder.h"
#include "app/ProgramCommands.h"
#include "app/ProgramWindows.h"
#include "link/ReflectorSession.h"
#include "link/ReflectorSettings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kLimitMs = 30000;

class SettingsAt final : public ReflectorSettings {
public:
    explicit SettingsAt(quint16 port) : port_(port) {}
    QString primaryAddress() const override { return QStringLiteral("127.0.0.1"); }
    QString backupAddress() const override { return QStringLiteral("127.0.0.1"); }
    QString portText() const override { return QString::number(port_); }
    QByteArray userId() const override { return "0"; }
    QByteArray userName() const override { return "ann"; }
    QByteArray password() const override { return "pw"; }
    QByteArray outsideAddress() const override { return "9.9.9.9"; }

private:
    quint16 port_;
};

} // namespace

class TestSessionAfterWindows : public QObject {
    Q_OBJECT
private slots:
    void theSessionIsUsedAfterItsWindows_data();
    void theSessionIsUsedAfterItsWindows();
};

void TestSessionAfterWindows::theSessionIsUsedAfterItsWindows_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted login") << true;
    QTest::newRow("rejected login") << false;
}

void TestSessionAfterWindows::theSessionIsUsedAfterItsWindows()
{
    QFETCH(bool, accepted);
    TempProgramFolder folder;
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    if (accepted)
        reflector.acceptLogin("42");
    else
        reflector.rejectLogin();
    ReflectorSession session;

    auto windows = std::make_unique<ProgramWindows>(session);
    registerProgramCommands(windows->directory);
    // The windows the session's joins reach, made; the server settings' port typed.
    windows->link.status();
    windows->link.userSettings();
    windows->link.passwordChange();
    windows->tools.locator();
    windows->link.serverSettings().findChild<QLineEdit*>(QStringLiteral("txtPort"))->setText(QStringLiteral("7"));
    QCOMPARE(session.settings().portText(), QStringLiteral("7"));
    windows.reset();

    // The settings refer to no window.
    QCOMPARE(session.settings().portText(), QString());
    QCOMPARE(session.settings().primaryAddress(), QString());
    QCOMPARE(session.settings().userId(), QByteArray());

    // A login reports its steps, and a rejected one its rejection, to no window.
    session.setSettings(std::make_unique<SettingsAt>(reflector.port()));
    QSignalSpy ended(&session, &ReflectorSession::loginEnded);
    QSignalSpy rejected(&session, &ReflectorSession::loginRejected);
    session.logIn();
    QVERIFY(ended.wait(kLimitMs));
    QCOMPARE(session.loggedIn(), accepted);
    QCOMPARE(rejected.size(), accepted ? 0 : 1);
    // What the login's end left queued runs too.
    QCoreApplication::sendPostedEvents();
}

QTEST_MAIN(TestSessionAfterWindows)
#include "test_sessionafterwindows.moc"
