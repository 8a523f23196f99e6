#pragma once
// A real program for the real launcher to start: a small shell script, written into a
// folder under a name of the test's choice, that records the arguments and the
// environment of each run and ends. A run's record is complete once takeRun() gives it;
// its arrival wakes a test's wait (Wait.h), which sleeps between events.
#include <QFileSystemWatcher>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class RecordingProgram {
public:
    struct Run {
        QStringList arguments;
        QProcessEnvironment environment;
    };

    // Writes the executable <folder>/<name>.
    RecordingProgram(const QString& folder, const QString& name);

    const QString& path() const { return path_; }

    // The record of a run that has ended its recording, which is then cleared for the
    // next run; nothing when no run has.
    std::optional<Run> takeRun();

private:
    QString path_;
    // Its changes come as events to the waiting test.
    QFileSystemWatcher folderWatch_;
};
