#include "TwoDaCellText.h"

#include "JsonReader.h"

bool encodeCellText(const std::string& utf8, const CodePage& page, Bytes& out, std::string& problem)
{
    if (!encodeJsonText(utf8, page, out, problem)) return false;
    // The sheet cannot hold a zero byte, and a line break would cut the row
    // in two in the file.
    if (out.find('\0') != Bytes::npos) {
        problem = "holds a zero character, which a 2DA cell cannot hold";
        return false;
    }
    if (out.find_first_of("\r\n") != Bytes::npos) {
        problem = "holds a line break, which a 2DA cell cannot hold";
        return false;
    }
    return true;
}
