#pragma once
// What the program and a picture decoder (PictureDecoderMode.h) say to each other over
// the decoder's standard input and output. Both ends are the same executable, so the
// numbers go in the machine's own byte order.
//
// The decoder writes kDecoderReadyMark once its walls are up, then reads one request: a
// RequestHeader and the picture's bytes. It answers with an AnswerHeader and each frame:
// a FrameHeader and its pixels, width x height at 4 bytes each (QImage::Format_ARGB32,
// row after row, nothing between them), and ends. A picture it refuses is an answer of
// no frames. The program reads the answer with DecoderAnswerReader.h, which holds it
// to the request's bounds.
#include "ui/DecodedPicture.h"

#include <QByteArray>
#include <QSize>

#include <array>
#include <cstddef>
#include <optional>

namespace ui {

// The command line of the decoder mode: <executable> --picture-decoder <CPU seconds>
// <address space in bytes, 0 for none>.
inline constexpr char kPictureDecoderMode[] = "--picture-decoder";

enum class DecodeKind : quint32 {
    // One still picture (readBoundedPicture).
    Still = 0,
    // The frames of an animation within its bound (readBoundedAnimation), or else one
    // still picture.
    Moving = 1,
};

struct DecodeRequest {
    QByteArray picture;
    QSize shown;
    Qt::AspectRatioMode fitting = Qt::IgnoreAspectRatio;
    DecodeKind kind = DecodeKind::Still;
};

inline constexpr std::array<char, 8> kDecoderReadyMark{'V', 'D', 'E', 'C', 'R', 'D', 'Y', '1'};
inline constexpr std::array<char, 8> kRequestMark{'V', 'D', 'E', 'C', 'R', 'E', 'Q', '1'};
inline constexpr std::array<char, 8> kAnswerMark{'V', 'D', 'E', 'C', 'A', 'N', 'S', '1'};

struct RequestHeader {
    std::array<char, 8> mark = kRequestMark;
    quint32 kind = 0;
    qint32 shownWidth = 0;
    qint32 shownHeight = 0;
    quint32 fitting = 0;
    quint64 pictureBytes = 0;
};

struct AnswerHeader {
    std::array<char, 8> mark = kAnswerMark;
    quint32 animated = 0;
    qint32 frameCount = 0;
    qint32 loopCount = 0;
    quint32 reserved = 0;
};

// The pixel formats of a frame: 4 bytes a pixel, in which any bytes are a colour. A
// picture read in another format is sent in QImage::Format_ARGB32.
inline constexpr QImage::Format kFrameFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                                   QImage::Format_ARGB32_Premultiplied};

struct FrameHeader {
    qint32 width = 0;
    qint32 height = 0;
    qint32 delayMs = 0;
    quint32 format = QImage::Format_ARGB32;
};

// The request's header, which the picture's bytes follow.
QByteArray requestHeader(const DecodeRequest& request);

// The decoder's side, on blocking descriptors.
// Reads one request; nothing when it is damaged, its picture larger than
// kMaxDecodedPictureBytes, or the input ends first.
std::optional<DecodeRequest> readRequest(int fd);
bool writeAll(int fd, const void* data, std::size_t size);
bool writeAnswer(int fd, const DecodedPicture& picture);

} // namespace ui
