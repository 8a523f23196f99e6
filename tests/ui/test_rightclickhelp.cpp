// The help page that a right click opens, and the log line when it does not open.
#include "TempProgramFolder.h"
#include "platform/Services.h"
#include "ui/RightClickHelp.h"
#include "ui/WindowKit.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

class RightClickHelpTest : public QObject {
    Q_OBJECT

private slots:
    void theHelpPageOpensOrIsLogged_data()
    {
        QTest::addColumn<bool>("pagesOpen");
        QTest::addColumn<QString>("logLine"); // %1: the page's address; empty: no line
        QTest::newRow("opens") << true << QString();
        QTest::newRow("no browser") << false
                                    << QStringLiteral(
                                           "The page %1 could not be opened: no web browser could be started.");
    }

    // A page that does not open shows nothing: the log takes a line instead.
    void theHelpPageOpensOrIsLogged()
    {
        QFETCH(bool, pagesOpen);
        QFETCH(QString, logLine);
        TempProgramFolder world;
        world.launcher().setPagesOpen(pagesOpen);
        QList<QByteArray> logged;
        ui::WindowKit kit;
        QObject::connect(&kit, &ui::WindowKit::helpLogLine, &kit,
                         [&logged](const QByteArray& line) { logged << line; });
        QWidget window;
        auto* caption = new QLabel(QStringLiteral("Search"), &window);
        ui::openHelpOnRightClick(kit, window, {caption}, QStringLiteral("/help/Summary.htm"));

        QTest::mousePress(caption, Qt::RightButton);

        const QString page = platform::webServerPage(QStringLiteral("/help/Summary.htm"));
        QCOMPARE(world.launcher().pages(), QList<QUrl>{QUrl(page)});
        QCOMPARE(world.dialogs().messageTexts(), QStringList{});
        QCOMPARE(logged, logLine.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{logLine.arg(page).toLatin1()});
    }
};

QTEST_MAIN(RightClickHelpTest)
#include "test_rightclickhelp.moc"
