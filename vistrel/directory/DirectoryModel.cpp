/*
 * Holds the webcam table, made at its full kWebCamRows size by the first reply with records, and
 * the node list's topics, capped at kTopicLimit.
 */
#include "directory/DirectoryModel.h"

#include <algorithm>

DirectoryModel::DirectoryModel() = default;

const WebCamRecord& DirectoryModel::webCamRow(int row) const
{
    // Until the first reply the table is not made; its rows read as empty.
    if (webCamRows_.empty() && row >= 1 && row <= kWebCamRows)
        return emptyRow_;
    return webCamRows_.at(static_cast<size_t>(row - 1));
}

void DirectoryModel::storeWebCamRows(const std::vector<WebCamRecord>& records)
{
    // With 1200 records only 1000 are written; with none, no table is made.
    const auto count = std::min<size_t>(records.size(), kWebCamRows);
    if (count > 0 && webCamRows_.empty())
        webCamRows_.resize(kWebCamRows);
    std::copy_n(records.begin(), count, webCamRows_.begin());
}

bool DirectoryModel::addTopic(const QByteArray& text)
{
    if (topics_.size() >= kTopicLimit)
        return false;
    topics_.append(text);
    return true;
}
