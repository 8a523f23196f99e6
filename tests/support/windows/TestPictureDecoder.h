#pragma once
// The tests decode their pictures with the tests' decoder (support/picturedecoder/): the
// program's decoder mode in an executable of its own, since a test program is not the
// program and its /proc/self/exe knows no decoder mode. It can also misbehave in one of
// its ways (its file says which).
#include "ui/PictureDecoding.h"

#include <QString>
#include <QStringList>

inline QString testPictureDecoderPath()
{
    return QStringLiteral(TEST_PICTURE_DECODER);
}

inline void useTestPictureDecoder(ui::PictureDecoding& decoding, const QString& misbehaviour = {})
{
    QStringList arguments;
    if (!misbehaviour.isEmpty())
        arguments << QStringLiteral("--misbehave=") + misbehaviour;
    decoding.setDecoderProgram(testPictureDecoderPath(), arguments);
}
