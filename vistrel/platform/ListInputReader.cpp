#include "platform/ListInputReader.h"

#include "platform/TextFiles.h"

#include <algorithm>
#include <utility>

namespace platform {

ListInputReader::ListInputReader(QByteArray content) : content_(std::move(content))
{
}

std::optional<ListInputReader> ListInputReader::fromFile(const QString& path)
{
    std::optional<QByteArray> content = readFile(path);
    if (!content)
        return std::nullopt;
    return ListInputReader(std::move(*content));
}

bool ListInputReader::atEnd() const
{
    return position_ >= content_.size() && !valueAfterComma_;
}

bool ListInputReader::atLineEnd() const
{
    return position_ >= content_.size() || content_[position_] == '\r' || content_[position_] == '\n';
}

void ListInputReader::skipLineEnd()
{
    if (position_ < content_.size() && content_[position_] == '\r')
        ++position_;
    if (position_ < content_.size() && content_[position_] == '\n')
        ++position_;
}

QByteArray ListInputReader::next()
{
    return nextView().toByteArray();
}

QByteArrayView ListInputReader::nextView()
{
    if (atEnd())
        return {};
    valueAfterComma_ = false;

    // Scanned through pointers into the content: its own operator[] would check for
    // sharing at every character, which made the reading most of a large list's load.
    const char* const begin = std::as_const(content_).data();
    const char* const end = begin + content_.size();
    const auto endsValueAt = [](char separator) {
        return [separator](char c) { return c == separator || c == '\r' || c == '\n'; };
    };

    const char* at = std::find_if(begin + position_, end, [](char c) { return c != ' '; });
    const bool quoted = at != end && *at == '"';
    if (quoted)
        ++at;
    const char* const valueEnd = std::find_if(at, end, endsValueAt(quoted ? '"' : ','));
    const QByteArrayView value(at, valueEnd - at);
    // Drop what follows a closing quote up to the separator.
    position_ = std::find_if(valueEnd, end, endsValueAt(',')) - begin;

    if (atLineEnd()) {
        skipLineEnd();
    } else {
        ++position_; // the comma
        valueAfterComma_ = true;
    }
    return value;
}

} // namespace platform
