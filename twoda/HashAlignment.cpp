#include "HashAlignment.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Matches = std::vector<std::pair<int, int>>;

// Myers' diff with the middle snake found from both ends, so that memory
// stays linear in the gap.
class Myers {
public:
    Myers(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b, Matches& out)
        : a_(a), b_(b), out_(out)
    {
    }

    void align(int a0, int a1, int b0, int b1)
    {
        while (a0 < a1 && b0 < b1 && a_[std::size_t(a0)] == b_[std::size_t(b0)]) out_.emplace_back(a0++, b0++);
        int tail = 0;
        while (a0 < a1 - tail && b0 < b1 - tail && a_[std::size_t(a1 - tail - 1)] == b_[std::size_t(b1 - tail - 1)])
            ++tail;
        if (a0 < a1 - tail && b0 < b1 - tail) {
            int x = 0;
            int y = 0;
            // A split at a corner would come back to the same gap.
            const bool inside = [&] {
                if (!split(a0, a1 - tail, b0, b1 - tail, x, y)) return false;
                return !(x == 0 && y == 0) && !(x == a1 - tail - a0 && y == b1 - tail - b0);
            }();
            if (inside) {
                align(a0, a0 + x, b0, b0 + y);
                align(a0 + x, a1 - tail, b0 + y, b1 - tail);
            }
        }
        for (int k = tail; k > 0; --k) out_.emplace_back(a1 - k, b1 - k);
    }

private:
    bool same(int i, int j) const { return a_[std::size_t(i)] == b_[std::size_t(j)]; }

    // A point on a shortest edit path through [a0, a1) x [b0, b1), both
    // ends inside and neither a corner; false when the path has no common
    // item or costs more than the bound.
    bool split(int a0, int a1, int b0, int b1, int& splitX, int& splitY)
    {
        const int n = a1 - a0;
        const int m = b1 - b0;
        const int maxD = (n + m + 1) / 2;
        // Rows of a table are few next to this; a gap of 100,000 rows that
        // share nothing stops after about 200 steps of D.
        const long long budget = 40'000'000;
        const int limit = int(std::min<long long>(maxD, std::max<long long>(64, budget / (n + m))));
        const int offset = maxD;
        const std::size_t length = std::size_t(2 * maxD + 2);
        std::vector<int> forward(length, -1);
        std::vector<int> backward(length, -1);
        forward[std::size_t(offset + 1)] = 0;
        backward[std::size_t(offset + 1)] = 0;
        const int delta = n - m;
        const bool front = (delta % 2) != 0;
        int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        for (int d = 0; d < limit; ++d) {
            for (int k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const std::size_t at = std::size_t(offset + k1);
                int x1 = (k1 == -d || (k1 != d && forward[at - 1] < forward[at + 1])) ? forward[at + 1]
                                                                                      : forward[at - 1] + 1;
                int y1 = x1 - k1;
                while (x1 < n && y1 < m && same(a0 + x1, b0 + y1)) ++x1, ++y1;
                forward[at] = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const int k2 = offset + delta - k1;
                    if (k2 >= 0 && k2 < int(length) && backward[std::size_t(k2)] != -1 && x1 >= n - backward[std::size_t(k2)]) {
                        splitX = x1;
                        splitY = y1;
                        return true;
                    }
                }
            }
            for (int k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const std::size_t at = std::size_t(offset + k2);
                int x2 = (k2 == -d || (k2 != d && backward[at - 1] < backward[at + 1])) ? backward[at + 1]
                                                                                       : backward[at - 1] + 1;
                int y2 = x2 - k2;
                while (x2 < n && y2 < m && same(a1 - x2 - 1, b1 - y2 - 1)) ++x2, ++y2;
                backward[at] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const int k1 = offset + delta - k2;
                    if (k1 >= 0 && k1 < int(length) && forward[std::size_t(k1)] != -1) {
                        const int x1 = forward[std::size_t(k1)];
                        const int y1 = offset + x1 - k1;
                        if (x1 >= n - x2) {
                            splitX = x1;
                            splitY = y1;
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    std::span<const std::uint64_t> a_;
    std::span<const std::uint64_t> b_;
    Matches& out_;
};

// The pairs of items that occur once in a and once in b, keeping those
// whose order agrees in both (a longest increasing run of b's positions).
Matches uniqueAnchors(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b, int a0, int a1, int b0,
                      int b1)
{
    struct Seen {
        int countA = 0;
        int countB = 0;
        int atA = -1;
        int atB = -1;
    };
    std::unordered_map<std::uint64_t, Seen> seen;
    seen.reserve(std::size_t(a1 - a0 + b1 - b0));
    for (int i = a0; i < a1; ++i) {
        Seen& s = seen[a[std::size_t(i)]];
        ++s.countA;
        s.atA = i;
    }
    for (int j = b0; j < b1; ++j) {
        auto it = seen.find(b[std::size_t(j)]);
        if (it == seen.end()) continue;
        ++it->second.countB;
        it->second.atB = j;
    }
    Matches candidates;
    for (int i = a0; i < a1; ++i) {
        const Seen& s = seen[a[std::size_t(i)]];
        if (s.countA == 1 && s.countB == 1) candidates.emplace_back(i, s.atB);
    }
    // Patience sorting: tops[k] is the candidate ending the best run of
    // length k + 1 found so far; back links give the run.
    std::vector<int> tops;
    std::vector<int> back(candidates.size(), -1);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        auto pile = std::lower_bound(tops.begin(), tops.end(), candidates[c].second,
                                     [&](int top, int value) { return candidates[std::size_t(top)].second < value; });
        if (pile != tops.begin()) back[c] = *(pile - 1);
        if (pile == tops.end())
            tops.push_back(int(c));
        else
            *pile = int(c);
    }
    Matches run;
    for (int c = tops.empty() ? -1 : tops.back(); c != -1; c = back[std::size_t(c)])
        run.push_back(candidates[std::size_t(c)]);
    std::reverse(run.begin(), run.end());
    return run;
}

} // namespace

std::vector<std::pair<int, int>> alignHashes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b)
{
    Matches out;
    const int n = int(a.size());
    const int m = int(b.size());
    int a0 = 0, b0 = 0;
    while (a0 < n && b0 < m && a[std::size_t(a0)] == b[std::size_t(b0)]) out.emplace_back(a0++, b0++);
    int tail = 0;
    while (a0 < n - tail && b0 < m - tail && a[std::size_t(n - tail - 1)] == b[std::size_t(m - tail - 1)]) ++tail;
    Myers myers(a, b, out);
    int i = a0, j = b0;
    for (auto [x, y] : uniqueAnchors(a, b, a0, n - tail, b0, m - tail)) {
        myers.align(i, x, j, y);
        out.emplace_back(x, y);
        i = x + 1;
        j = y + 1;
    }
    myers.align(i, n - tail, j, m - tail);
    for (int k = tail; k > 0; --k) out.emplace_back(n - k, m - k);
    return out;
}
