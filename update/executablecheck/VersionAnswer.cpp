/*
 * Judges the result of running a downloaded program with its version option. versionAnswerProblem
 * turns how the run ended, its exit code and the first output line into a sentence, and returns it
 * empty only when that line is the expected title, one space and a three-part version.
 * answeredVersion gives that version in exactly that case, and keep caps the output that is
 * stored.
 */
#include "update/VersionAnswer.h"

#include <algorithm>
#include <string_view>

namespace updater {
namespace {

std::string_view firstLine(std::string_view text)
{
    // Without a newline, find returns npos and the whole text is kept.
    return text.substr(0, text.find('\n'));
}

// Three decimal numbers joined by ".".
bool isVersion(std::string_view text)
{
    for (int parts = 1;; ++parts) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (part.empty() || !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (dot == std::string_view::npos)
            return parts == 3;
        text.remove_prefix(dot + 1);
    }
}

bool isVersionLine(std::string_view line)
{
    const std::string_view title = kVersionAnswerTitle;
    // The size test requires at least one character after the space, before isVersion looks at the
    // rest.
    return line.size() > title.size() + 1 && line.substr(0, title.size()) == title && line[title.size()] == ' '
        && isVersion(line.substr(title.size() + 1));
}

// What the run printed on its standard error, as a hint of why it failed.
std::string errorHint(const VersionRun& run)
{
    const std::string_view line = firstLine(run.errors);
    // An empty first line of the error output gives no hint at all, rather than empty parentheses.
    return line.empty() ? std::string() : std::string(" (") + std::string(line) + ")";
}

} // namespace

void VersionRun::keep(std::string& kept, std::string_view read)
{
    // Appends only the room left under the cap. With a cap of 100, 90 bytes kept and 30 read, 10
    // are added; once kept has reached the cap, nothing more is added.
    kept += read.substr(0, kVersionAnswerSizeCap - std::min(kept.size(), kVersionAnswerSizeCap));
}

std::string versionAnswerProblem(const VersionRun& run)
{
    switch (run.end) {
    case VersionRun::End::NotStarted: return "it cannot be started: " + run.startError;
    case VersionRun::End::TimedOut: return "it did not answer " + std::string(kVersionOption) + " in time";
    case VersionRun::End::Crashed: return "it crashed when asked for its version" + errorHint(run);
    case VersionRun::End::Exited: break;
    }
    if (run.exitCode != 0)
        return "it ended with exit code " + std::to_string(run.exitCode) + errorHint(run);
    if (!isVersionLine(firstLine(run.output)))
        return "it did not answer " + std::string(kVersionOption) + " with its title and version";
    return {};
}

std::string answeredVersion(const VersionRun& run)
{
    if (!versionAnswerProblem(run).empty())
        return {};
    // The check above guarantees the line has the title, a space and a version, so the substring
    // cannot go out of range.
    return std::string(firstLine(run.output).substr(std::string_view(kVersionAnswerTitle).size() + 1));
}

} // namespace updater
