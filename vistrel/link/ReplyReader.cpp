#include "link/ReplyReader.h"

#include "link/ReplyFields.h"
#include "platform/Codec.h"

#include <cstring>
#include <string_view>

namespace {

using Kind = Reply::Kind;

// More than this many bytes of node data count as data retrieved.
constexpr qsizetype kShortNodeDataBytes = 10;

// The user ID that the reflector confirmed: between "," and "\" after the tag, with
// its line breaks, so that an ID the settings file cannot hold is seen as such.
QByteArray confirmedUserIdOf(const QByteArray& chunk)
{
    return platform::trimBlanks(pluckBetween(fromTag(chunk, "/Login Successful/"), ",", "\\"));
}

QByteArray outsideAddressOf(const QByteArray& chunk)
{
    return cleanValue(afterTag(chunk, "/IP/"));
}

Reply serverAddressesOf(const QByteArray& chunk)
{
    const QByteArray text = fromTag(chunk, "\\LoadIP\\");
    return {Kind::ServerAddresses, cleanValue(pluckBetween(text, "[", "]")), cleanValue(pluckBetween(text, "{", "}"))};
}

// The tags a chunk is read for. A chunk of a webcam reply is tens of kilobytes, so it
// is scanned once for the tags' first characters and the tags are matched there,
// instead of once per tag.
enum Tag : unsigned {
    kLoginSuccessful,
    kNoData,
    kOutsideAddress,
    kAdvert,
    kMultiLogin,
    kLoadAddresses,
    kSumNoTopic,
    kSumNoSearch,
    kSumTopic,
    kSumSearch,
    kCount,
    kLoginFailed,
    kPasswordUpdated,
    kPasswordUpdatedFailed,
    kWebCams,
};

struct TagText {
    Tag tag;
    std::string_view text;
};

// Each tag by its second character (every tag begins with "/" but "\LoadIP\").
constexpr TagText kTagTexts[] = {
    {kLoginSuccessful, "/Login Successful/"},
    {kLoginFailed, "/Login Failed/"},
    {kNoData, "/NDF/"},
    {kOutsideAddress, "/IP/"},
    {kAdvert, "/Adver/"},
    {kMultiLogin, "/Multi Login/"},
    {kSumNoTopic, "/SumReqNDF/"},
    {kSumNoSearch, "/SumReqNDFText/"},
    {kSumTopic, "/SumReqRet/"},
    {kSumSearch, "/SumReqRetText/"},
    {kCount, "/Count/"},
    {kPasswordUpdated, "/PasswordUpdated/"},
    {kPasswordUpdatedFailed, "/PasswordUpdatedFailed/"},
    {kWebCams, "/WC/"},
    {kLoadAddresses, "\\LoadIP\\"},
};

} // namespace

// The tags that occur in the chunk, anywhere, overlapping ones included.
class ReplyReader::TagsFound {
public:
    explicit TagsFound(const QByteArray& chunk)
    {
        const std::string_view text(chunk.constData(), size_t(chunk.size()));
        for (size_t at = 0; at + 1 < text.size(); ++at) {
            const char c = text[at];
            if (c != '/' && c != '\\')
                continue;
            const char second = text[at + 1];
            for (const TagText& tag : kTagTexts) {
                if (tag.text[0] == c && tag.text[1] == second && !holds(tag.tag)
                    && text.compare(at, tag.text.size(), tag.text) == 0)
                    found_ |= 1u << tag.tag;
            }
        }
    }

    bool holds(Tag tag) const { return found_ & (1u << tag); }

private:
    unsigned found_ = 0;
};

QList<Reply> ReplyReader::read(const QByteArray& chunk)
{
    QList<Reply> replies;
    if (chunk.isEmpty())
        return replies;
    const TagsFound tags(chunk);
    readEarly(chunk, tags, replies);

    if (tags.holds(kAdvert)) {
        replies.append({Kind::Advert, cleanValue(afterTag(chunk, "/Adver/"))});
        return replies;
    }
    if (tags.holds(kMultiLogin)) {
        replies.append({Kind::MultiLogin});
        return replies;
    }
    if (tags.holds(kLoadAddresses))
        replies.append(serverAddressesOf(chunk));
    if (tags.holds(kSumNoTopic))
        replies.append({Kind::LocatorNoTopicResult});
    if (tags.holds(kSumNoSearch))
        replies.append({Kind::LocatorNoSearchResult});
    if (tags.holds(kSumTopic)) {
        replies.append({Kind::LocatorTopicResult, {}, {}, topicResultOf(chunk)});
        return replies;
    }
    if (tags.holds(kSumSearch)) {
        replies.append({Kind::LocatorSearchResult, {}, {}, searchResultOf(chunk)});
        return replies;
    }
    if (tags.holds(kCount)) {
        replies.append({Kind::WebCamsOnLine, cleanValue(delimitedField(fromTag(chunk, "/Count/"), 2, ","))});
        return replies;
    }

    replies.append({Kind::ReflectorAnswered});
    if (tags.holds(kLoginFailed)) {
        replies.append({Kind::LoginRejected});
        return replies;
    }
    if (tags.holds(kLoginSuccessful)) {
        replies.append({Kind::LoginAccepted, confirmedUserIdOf(chunk)});
        return replies;
    }
    if (tags.holds(kPasswordUpdated)) {
        replies.append(
            {Kind::PasswordUpdated, withoutLineBreaks(delimitedField(fromTag(chunk, "/PasswordUpdated/"), 2, ","))});
        return replies;
    }
    if (tags.holds(kPasswordUpdatedFailed)) {
        replies.append({Kind::PasswordNotUpdated});
        return replies;
    }

    replies.append({Kind::NodeData});
    if (chunk.size() > kShortNodeDataBytes)
        replies.append({Kind::DataRetrieved});
    if (tags.holds(kNoData)) {
        replies.append({Kind::NoData});
        return replies;
    }
    readNodeData(chunk, tags.holds(kOutsideAddress), tags.holds(kWebCams), replies);
    return replies;
}

void ReplyReader::readEarly(const QByteArray& chunk, const TagsFound& tags, QList<Reply>& replies) const
{
    if (tags.holds(kLoginSuccessful))
        replies.append({Kind::EarlyLoginAccepted, confirmedUserIdOf(chunk)});
    else if (tags.holds(kNoData))
        replies.append({Kind::EarlyNoData});
    else if (tags.holds(kOutsideAddress))
        replies.append({Kind::EarlyOutsideAddress, outsideAddressOf(chunk)});
}

// Node data: the client's outside address, or a webcam reply or a piece of one.
void ReplyReader::readNodeData(const QByteArray& chunk, bool holdsAddress, bool startsWebCams, QList<Reply>& replies)
{
    if (holdsAddress)
        replies.append({Kind::OutsideAddress, outsideAddressOf(chunk)});
    WebCamReplyCollector::Step step;
    if (startsWebCams) {
        replies.append({Kind::WebCamsFound});
        step = webCamReply_.start(chunk);
    } else if (!holdsAddress) {
        step = webCamReply_.append(chunk);
    }
    if (step.dropped)
        replies.append({Kind::WebCamReplyDropped});
    if (step.complete)
        replies.append({Kind::WebCamReply, *step.complete});
    replies.append({Kind::NodeDataEnd});
}
