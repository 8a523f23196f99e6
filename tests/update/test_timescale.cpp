/*
 * Checks that the factor given to setTimeScale reaches scaledMs: waits are multiplied and rounded,
 * positive waits never drop below 1 ms, zero and negative waits pass through, and a zero factor
 * leaves them as they are.
 */
#include "TimeScale.h"

#include <QTest>

using namespace updater;

// The updater shortens its waits by the program's rule (tests/platform/test_timescale.cpp).
class UpdaterTimeScaleTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the factor after each row, so no scaled factor reaches later rows.
    void cleanup() { setTimeScale(1); }

    void scaledWaits_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("wait");
        QTest::addColumn<int>("scaled");
        QTest::newRow("unscaled") << 1.0 << 30000 << 30000;
        QTest::newRow("shortened") << 0.01 << 30000 << 300;
        // 1250 × 0.01 is 12.5, which comes out as 13.
        QTest::newRow("rounded") << 0.01 << 1250 << 13;
        QTest::newRow("never below 1 ms") << 0.0001 << 1000 << 1;
        QTest::newRow("zero stays") << 0.01 << 0 << 0;
        QTest::newRow("negative stays") << 0.01 << -1 << -1;
        QTest::newRow("zero factor means 1") << 0.0 << 700 << 700;
    }

    void scaledWaits()
    {
        QFETCH(double, factor);
        QFETCH(int, wait);
        QFETCH(int, scaled);
        setTimeScale(factor);
        QCOMPARE(scaledMs(wait), scaled);
    }
};

QTEST_GUILESS_MAIN(UpdaterTimeScaleTest)
#include "test_timescale.moc"
