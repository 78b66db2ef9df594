/*
 * Names why bytes cannot be a sound reference, giving their length when there are too many, and
 * returns nothing when they fit.
 */
#include "SoundReference.h"

#include "TextFormat.h"
#include "TlkFormat.h"
#include "TlkTexts.h"

std::optional<std::string> soundReferenceProblem(BytesView sound)
{
    if (sound.size() > tlk::kSoundRefSize) return fillIn(tlk::text::kSoundTooLongText, {std::to_string(sound.size())});
    if (sound.find('\0') != BytesView::npos) return std::string(tlk::text::kZeroInSoundText);
    return std::nullopt;
}
