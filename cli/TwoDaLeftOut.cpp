/*
 * Reads a 2DA file through Read2da, reporting each piece the reader leaves out on standard error
 * and counting those pieces in a LeftOut.
 */
#include "TwoDaLeftOut.h"

#include "CliError.h"
#include "Sheet.h"
#include "TwoDaReader.h"

LeftOut read2da(const std::string& path, Sheet& sheet)
{
    LeftOut leftOut;
    Read2da(path, sheet, [&](const TwoDaLeftOut& piece) {
        reportCliError(path + ": " + piece.description());
        if (piece.kind == TwoDaLeftOut::Kind::AfterNul)
            leftOut.afterNul = true;
        else
            ++leftOut.lines;
    });
    return leftOut;
}
