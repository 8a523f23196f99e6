#pragma once
// The bounds of the processes that decode the pictures from outside (PictureDecoding.h):
// what the kernel allows each of them, how many run at once, and what the program
// takes back from one. With these, a picture costs the program at most the memory of
// what it shows, and the machine at most kMostDecodersAtOnce decoders of
// kDecoderAddressSpace each, each for at most kDecoderCpuSeconds.
#include "sandbox/SelfLimits.h"

#include <QtGlobal>

namespace ui {

// The CPU time of one decoder (RLIMIT_CPU), its start and its one picture together:
// the costliest picture within every bound of BoundedPicture.h (a progressive JPEG of
// 4096 x 4096 with 32 scans) takes 3.2 s.
inline constexpr int kDecoderCpuSeconds = 10;
// The address space of one decoder (RLIMIT_AS): a decoder starts and decodes a small
// picture in less than 128 MiB of it, and a 16-bit picture at the pixel bound (4096 x
// 4096, 273 MB decoded) in 384 MiB; the limit leaves a third more than the costliest
// picture needs, and a memory bomb fails at it. Not set in a build with AddressSanitizer.
inline constexpr quint64 kDecoderAddressSpace = quint64(512) << 20;
inline constexpr bool kDecoderAddressSpaceLimited = sandbox::kAddressSpaceCanBeLimited;
// Decoders that decode at once; the pictures of the others wait for their turn. One
// more is started ahead and waits for its picture.
inline constexpr int kMostDecodersAtOnce = 4;
// The real time one decode may take from the moment its picture is handed over: a
// decoder that stops without using CPU, which its CPU limit would never end, is
// killed then. The time scale (platform/TimeScale.h) does not shorten it: it bounds a
// decoder's work, and a loaded machine must not end one that works.
inline constexpr int kDecoderTimeLimitMs = 30000;
// The most bytes of a picture handed to a decoder; the largest fetch takes 8 MiB.
inline constexpr qint64 kMaxDecodedPictureBytes = qint64(16) << 20;
// The most bytes of an animation's frames the program keeps, at the size they are
// shown at (4 bytes a pixel): 67 frames of a snapshot window's 321 x 193. A decoder
// makes no more; an animation with more plays the frames that fit.
inline constexpr qint64 kMaxAnimationFrameBytes = qint64(16) << 20;

} // namespace ui
