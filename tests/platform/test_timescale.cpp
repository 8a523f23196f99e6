/*
 * Checks scaledMs against a table of factors and limits: each row sets the time scale, scales one
 * limit and compares the result, and cleanup puts the factor back to 1 so that no other test runs
 * scaled.
 */
#include "platform/TimeScale.h"

#include <QTest>

using namespace platform;

class TimeScaleTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setTimeScale(1); }

    void scaledLimits_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("scaled");
        QTest::newRow("unscaled") << 1.0 << 5000 << 5000;
        QTest::newRow("shortened") << 0.01 << 5000 << 50;
        // 1250 × 0.01 is 12.5, and the expected 13 shows the half rounds upward.
        QTest::newRow("rounded") << 0.01 << 1250 << 13;
        // 10 × 0.01 is only 0.1 ms, yet a positive limit keeps at least 1 ms.
        QTest::newRow("never below 1 ms") << 0.01 << 10 << 1;
        QTest::newRow("zero stays") << 0.01 << 0 << 0;
        // -1 stands for no limit and passes through unscaled.
        QTest::newRow("no limit stays") << 0.01 << -1 << -1;
        QTest::newRow("lengthened") << 2.0 << 1500 << 3000;
        QTest::newRow("zero factor means 1") << 0.0 << 700 << 700;
        QTest::newRow("negative factor means 1") << -3.0 << 700 << 700;
    }

    void scaledLimits()
    {
        QFETCH(double, factor);
        QFETCH(int, limit);
        QFETCH(int, scaled);
        setTimeScale(factor);
        QCOMPARE(scaledMs(limit), scaled);
    }
};

QTEST_GUILESS_MAIN(TimeScaleTest)
#include "test_timescale.moc"
