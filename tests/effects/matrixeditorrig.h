#pragma once

#include "effects/engine/effectgenerator.h"
#include "model/matrix.h"
#include "tests/support/testshow.h"
#include "widgets/colorpicker.h"

#include <QVector>

// What the matrix editors are built on: a matrix of cols x rows pixels with one (empty) entry per
// pixel, as the effects window fills them, a show and a colour picker.
struct MatrixEditorRig
{
    MatrixEditorRig(int cols, int rows) : matrix(nullptr, 1, 1, 1, nullptr)
    {
        matrix.nPixelsX = cols;
        matrix.nPixelsY = rows;
        generator.fixtArray = QVector<CFixture*>(cols * rows, nullptr);
        generator.beamArray = QVector<int>(cols * rows, -1);
        generator.nEntries = cols * rows;
    }

    // The raw frames of every record, to tell whether the effect was computed again.
    QByteArray Frames() const
    {
        QByteArray all;
        for (const CColorEffectFixture* record : generator.colorFixtArray)
            all += record->redArray + record->greenArray + record->blueArray;
        return all;
    }

    CTestShow t;
    CMatrix matrix;
    CEffectGenerator generator;
    CColorPicker picker{true, false, false};
};
