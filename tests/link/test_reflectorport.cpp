// The port box's text as the reflector port: the numbers it reads, and the error
// number the login and the logout show for a text that gives no port.
#include "link/ReflectorPort.h"

#include <QTest>

#include <optional>

using Port = std::optional<int>;

// This lets std::optional<int> travel through QTest data rows and QFETCH.
Q_DECLARE_METATYPE(Port)

class ReflectorPortTest : public QObject {
    Q_OBJECT

private slots:
    void portFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Port>("port");
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("description");
        // The defaults, error number 0 and an empty description, mark a row where a port is read.
        auto row = [](const char* name, QString text, Port port, int errorNumber = 0, QString description = {}) {
            QTest::newRow(name) << text << port << errorNumber << description;
        };
        row("a port", QStringLiteral("8080"), 8080);
        row("blanks around it", QStringLiteral("  8080 "), 8080);
        // Fractions are rounded: 80.6 gives 81. A half goes to the even neighbour, so 80.5 gives
        // 80 and not 81.
        row("a fraction rounds", QStringLiteral("80.6"), 81);
        row("a half rounds to the even number", QStringLiteral("80.5"), 80);
        // Out-of-range and negative values are still accepted here; whether they are usable is
        // left to the socket.
        row("beyond the ports is for the socket", QStringLiteral("70000"), 70000);
        row("negative", QStringLiteral("-1"), -1);
        row("empty", QString(), std::nullopt, 13, QStringLiteral("Type mismatch"));
        row("letters", QStringLiteral("eighty"), std::nullopt, 13, QStringLiteral("Type mismatch"));
        // 99999999999 is beyond 2147483647 and gives error 6. So does 2147483647.6, which rounds
        // up to 2147483648.
        row("beyond 32 bits", QStringLiteral("99999999999"), std::nullopt, 6, QStringLiteral("Overflow"));
        row("a fraction beyond 32 bits", QStringLiteral("2147483647.6"), std::nullopt, 6, QStringLiteral("Overflow"));
    }

    void portFromText()
    {
        QFETCH(QString, text);
        QFETCH(Port, port);
        QFETCH(int, errorNumber);
        QFETCH(QString, description);
        const platform::Expected<int> read = portNumberFromText(text);
        // On a failed read the expected port is std::nullopt and the expected error fields are
        // compared. On success they compare as 0 and empty.
        QCOMPARE(read.ok() ? Port(*read) : std::nullopt, port);
        QCOMPARE(read.ok() ? 0 : read.failure().number, errorNumber);
        QCOMPARE(read.ok() ? QString() : read.failure().description, description);
    }
};

QTEST_GUILESS_MAIN(ReflectorPortTest)
#include "test_reflectorport.moc"
