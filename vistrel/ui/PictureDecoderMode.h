#pragma once
// The program's picture decoder: the mode its own executable runs in when the program
// starts it to decode one picture from outside (PictureDecoding.h). main() chooses it
// first thing, before anything of the toolkit starts, so that a decoder starts fast
// and has no window system, no settings and no network.
//
// The decoder puts up its walls before it reads a byte of its picture: the limits the
// program gave it on its command line (sandbox/SelfLimits.h); every library a decode
// needs loaded, by reading a small picture of each format; then the allow-list of
// system calls (sandbox/SystemCallAllowList.h), after which it can only read its input,
// write its output and manage its memory. It then says it is ready, reads one request,
// answers it (PictureDecoderWire.h) and ends with exit code 0. It never decodes without
// its walls: a limit or the allow-list that cannot be put up ends it first.
#include "ui/PictureDecoderWire.h"

namespace ui {

// Whether the command line asks for the decoder mode.
bool isPictureDecoderMode(int argc, char** argv);

// What the tests' decoder does in place of an answer, once its walls are up and its
// request has been read: true when it has answered (or misbehaved) in its place. The
// program's decoder has none.
using DecoderStandIn = bool (*)(const DecodeRequest& request);

// Runs the decoder mode; does not return once the walls are up. The exit code: 0
// after an answer, 2 for a command line it does not take, 3 when its walls could not
// be put up, 4 when its request or answer could not pass.
int runPictureDecoder(int argc, char** argv, DecoderStandIn standIn = nullptr);

} // namespace ui
