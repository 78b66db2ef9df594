#include "TlkMerge.h"

#include "NumberText.h"
#include "TextFormat.h"
#include "TlkDiff.h"
#include "TlkDiffTexts.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kAllFields = TlkTextField | TlkSoundField | TlkDurationField;
// Durations of merged entries are typed with this separator, and the
// document is written with it.
constexpr char kSeparator = '.';

enum class Source { Ours, Theirs, Mixed };

// The duration text the writer turns back into exactly these bits.
Bytes exactDurationText(const TlkFile& file, std::uint32_t i)
{
    if (!file.hasDuration(i)) return {};
    const std::uint32_t bits = file.durationBits(i);
    const float value = tlk::bitsToFloat(bits);
    // The text rule writes minus zero as "0".
    Bytes text = value == 0 && (bits >> 31) ? Bytes("-0") : floatToDurationText(value, kSeparator);
    const std::optional<float> back = durationTextToFloat(text, kSeparator);
    if (!back || tlk::floatToBits(*back) != bits) throw TlkMergeError(fillIn(tlk::text::kDurationBitsLostText, {std::to_string(i)}));
    return text;
}

class TlkMerger {
public:
    TlkMerger(const std::shared_ptr<const TlkFile>& base, const std::shared_ptr<const TlkFile>& ours,
              const std::shared_ptr<const TlkFile>& theirs, MergeSide settle)
        : base_(*base), ours_(ours), theirs_(theirs), settle_(settle)
    {
    }

    TlkMergeResult merge()
    {
        const std::uint32_t nB = base_.count();
        const std::uint32_t nO = ours_->count();
        const std::uint32_t nT = theirs_->count();
        const std::uint32_t both = std::min(nO, nT);
        sources_.reserve(std::max(nO, nT));
        for (std::uint32_t i = 0; i < std::min(both, nB); ++i) mergeEntry(i);
        for (std::uint32_t i = nB; i < both; ++i) {
            const unsigned apart = differentFields(*ours_, i, *theirs_, i);
            if (apart) conflicts_.push_back({TlkConflict::Kind::Appended, i, apart});
            sources_.push_back(apart && takeTheirs() ? Source::Theirs : Source::Ours);
        }
        mergeTail(both, nB, nO, nT);
        return {build(), std::move(conflicts_)};
    }

private:
    bool takeTheirs() const { return settle_ == MergeSide::Theirs; }

    void mergeEntry(std::uint32_t i)
    {
        const unsigned byTheirs = differentFields(base_, i, *theirs_, i);
        if (byTheirs == 0) return sources_.push_back(Source::Ours);
        const unsigned byOurs = differentFields(base_, i, *ours_, i);
        if (byOurs == 0) return sources_.push_back(Source::Theirs);
        const unsigned clash = byOurs & byTheirs & differentFields(*ours_, i, *theirs_, i);
        if (clash) conflicts_.push_back({TlkConflict::Kind::Fields, i, clash});
        // The fields taken from THEIRS: its own changes, and the clashes when
        // they are settled its way.
        const unsigned fromTheirs = (byTheirs & ~byOurs) | (takeTheirs() ? clash : 0);
        if (fromTheirs == 0) return sources_.push_back(Source::Ours);
        // The fields kept from OURS may be THEIRS's too.
        if ((differentFields(*ours_, i, *theirs_, i) & ~fromTheirs) == 0) return sources_.push_back(Source::Theirs);
        mixed_.emplace_back(i, fromTheirs);
        sources_.push_back(Source::Mixed);
    }

    // The entries past the shorter side's end, which only the longer side has.
    void mergeTail(std::uint32_t both, std::uint32_t nB, std::uint32_t nO, std::uint32_t nT)
    {
        if (nO == nT) return;
        const bool oursLonger = nO > nT;
        const TlkFile& longer = oursLonger ? *ours_ : *theirs_;
        const std::uint32_t end = std::max(nO, nT);
        bool conflict = false;
        if (both < nB) {
            // The shorter side removed BASE's entries from `both` on: a
            // change or an addition past them on the other side conflicts.
            for (std::uint32_t i = both; i < end; ++i) {
                const unsigned fields = i < nB ? differentFields(base_, i, longer, i) : kAllFields;
                if (!fields) continue;
                conflicts_.push_back({TlkConflict::Kind::Removed, i, fields});
                conflict = true;
            }
            const bool keep = conflict && (takeTheirs() ? !oursLonger : oursLonger);
            if (!keep) return;
        }
        for (std::uint32_t i = both; i < end; ++i) sources_.push_back(oursLonger ? Source::Ours : Source::Theirs);
    }

    TlkTable build() const
    {
        TlkTable doc;
        doc.assign(std::make_shared<TlkFile>());
        // Runs of entries from one side become one piece of the document;
        // a mixed entry stands on OURS's until it is set.
        const std::uint32_t n = std::uint32_t(sources_.size());
        for (std::uint32_t i = 0; i < n;) {
            const bool theirs = sources_[i] == Source::Theirs;
            std::uint32_t j = i + 1;
            while (j < n && (sources_[j] == Source::Theirs) == theirs) ++j;
            doc.appendEntries(theirs ? theirs_ : ours_, i, j - i);
            i = j;
        }
        for (auto [i, fromTheirs] : mixed_) {
            // Named apart: clang 14 (Debian 12's) takes no structured binding into a lambda.
            auto side = [&, from = fromTheirs](unsigned field) -> const TlkFile& {
                return (from & field) ? *theirs_ : *ours_;
            };
            TlkRecord record{Bytes(side(TlkTextField).text(i)), Bytes(side(TlkSoundField).sound(i)),
                             exactDurationText(side(TlkDurationField), i)};
            doc.setRecord(i, std::move(record));
        }
        return doc;
    }

    const TlkFile& base_;
    std::shared_ptr<const TlkFile> ours_;
    std::shared_ptr<const TlkFile> theirs_;
    MergeSide settle_;
    std::vector<Source> sources_;
    std::vector<std::pair<std::uint32_t, unsigned>> mixed_;
    std::vector<TlkConflict> conflicts_;
};

} // namespace

TlkMergeResult mergeTlk(const std::shared_ptr<const TlkFile>& base, const std::shared_ptr<const TlkFile>& ours,
                        const std::shared_ptr<const TlkFile>& theirs, MergeSide settle)
{
    return TlkMerger(base, ours, theirs, settle).merge();
}
