#include "SoundReference.h"

#include "FillText.h"
#include "TlkEntryTexts.h"
#include "TlkFormat.h"

std::optional<std::string> soundReferenceProblem(BytesView sound)
{
    if (sound.size() > tlk::kSoundRefSize) return fillText(tlk::text::kSoundTooLongText, {std::to_string(sound.size())});
    if (sound.find('\0') != BytesView::npos) return std::string(tlk::text::kZeroInSoundText);
    return std::nullopt;
}
