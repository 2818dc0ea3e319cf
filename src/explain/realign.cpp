// Realignment by pair: see realign.h.
#include "realign.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "explain.h"
#include "golden_lines.h"
#include "notes.h"
#include "report_view.h"
#include "solver/graph.h"
#include "solver/report_line.h"
#include "solver/solve.h"

namespace {
// Lines up golden.txt's Path lines with the report's records by vertex pair and turns what does
// not line up into notes. The work takes two passes: note_listing gathers the listings in
// Realigned, settle_order picks the run that agrees with the report, and only then can
// explain_order and explain_listing judge a line. A Gap carries the position in that run from one
// call to the next, so lines must come in golden order, with close_end last. A note on lacking
// pairs names at most three and counts the others.
constexpr std::size_t NAMED_MOST = 3;

// A Fenwick tree of maxima over the report's places 0..records-1, indexed
// from the highest place down (place p at records - p), so that the best
// weight among the places above p is a prefix.
struct Maxima {
    std::size_t records = 0;
    std::vector<std::int64_t> tree;  // 1-based
};

// Unsigned negation wraps, so 12 gives 4. Zero gives 0, which would stall the climb in note_best;
// slots therefore start at 1.
std::size_t lowest_bit(std::size_t i) { return i & (~i + 1); }

// Climbs through the slots whose spans cover the place: with 8 records, place 3 updates slots 5, 6
// and 8. Entries only ever rise, which is what lets a tree of maxima answer prefixes.
void note_best(Maxima& maxima, std::size_t place, std::int64_t weight)
{
    for (std::size_t i = maxima.records - place; i <= maxima.records; i += lowest_bit(i)) {
        maxima.tree[i] = std::max(maxima.tree[i], weight);
    }
}

std::int64_t best_above(const Maxima& maxima, std::size_t place)
{
    std::int64_t best = 0;
    // The extra 1 leaves the place itself out, so a run climbs strictly. With 8 records, place 3
    // reads slot 4, which covers places 4 to 7; the highest place starts at 0 and gets 0.
    for (std::size_t i = maxima.records - place - 1; i > 0; i -= lowest_bit(i)) {
        best = std::max(best, maxima.tree[i]);
    }
    return best;
}

// The lacking pairs of records [from, to): those golden.txt lists nowhere.
Explanation lacking(const Realigned& realigned, const ReportView& view, int from, int to, Explained kind,
                    std::int64_t at)
{
    Explanation line = note(kind, at);
    for (int record = from; record < to && !realigned.pair_unread; ++record) {
        const Pair pair = view.pairs[static_cast<std::size_t>(record)];
        if (listing_of(realigned, view, pair).times > 0) {
            continue;
        }
        if (line.pairs.size() < NAMED_MOST) {
            line.pairs.push_back(pair);
        } else {
            ++line.more;
        }
    }
    return line;
}
}  // namespace

bool listed_pair(const ReportView& view, const GoldenLine& line, Pair& pair)
{
    // The range is checked in 64 bits before the numbers are narrowed to int. On false, pair is
    // left as it was.
    if (line.kind != LineKind::path || !line.pair_fits || !in_graph(view, line.source) ||
        !in_graph(view, line.target)) {
        return false;
    }
    pair = Pair{static_cast<int>(line.source), static_cast<int>(line.target)};
    return true;
}

const Listing& listing_of(const Realigned& realigned, const ReportView& view, Pair pair)
{
    return realigned.listings[cell_of(view.graph->num, pair.source, pair.target)];
}

std::int64_t kept_listing(const Listing& listing) { return listing.own >= 0 ? listing.own : listing.first; }

std::int64_t first_repeat(const Listing& listing)
{
    return kept_listing(listing) == listing.first ? listing.second : listing.first;
}

void note_listing(Realigned& realigned, const ReportView& view, const GoldenLine& line)
{
    const int n = view.graph->num;
    if (realigned.listings.empty()) {
        realigned.listings.assign(cell_of(n, n, 0), Listing{});
    }
    Pair pair;
    if (!listed_pair(view, line, pair)) {
        // A line whose pair runs past what was read is no listing, but may stand for one.
        realigned.pair_unread = realigned.pair_unread || line.pair_unread;
        return;
    }
    Listing& listing = realigned.listings[cell_of(n, pair.source, pair.target)];
    listing.first = listing.times == 0 ? line.at : listing.first;
    listing.second = listing.times == 1 ? line.at : listing.second;
    listing.last = line.at;
    ++listing.times;
    const int record = pair.source == pair.target ? -1 : record_of(view, pair.source, pair.target);
    if (record >= 0 && line.at == 2 * std::int64_t{record}) {
        listing.own = line.at;
    }
}

std::int64_t report_end(const Realigned& realigned, const ReportView& view)
{
    if (view.pairs.empty()) {
        return 0;
    }
    const std::int64_t last = listing_of(realigned, view, view.pairs.back()).last;
    return last >= 0 ? last + 2 : std::numeric_limits<std::int64_t>::max();
}

void settle_order(Realigned& realigned, const ReportView& view)
{
    const int n = view.graph->num;
    // With no golden lines note_listing never sized the table, yet listing_of indexes it below.
    if (realigned.listings.empty()) {
        realigned.listings.assign(cell_of(n, n, 0), Listing{});
    }
    const std::size_t records = view.pairs.size();
    realigned.in_order.assign(records, 0);
    // The kept listings in golden order: (line, record), each weighing 1, or,
    // at its own place, more than all the others together, so that every such
    // one is in the run.
    std::vector<std::pair<std::int64_t, int>> kept;
    for (std::size_t record = 0; record < records; ++record) {
        const Listing& listing = listing_of(realigned, view, view.pairs[record]);
        if (listing.times > 0) {
            kept.emplace_back(kept_listing(listing), static_cast<int>(record));
        }
    }
    std::sort(kept.begin(), kept.end());
    const auto heavy = static_cast<std::int64_t>(kept.size()) + 1;
    auto weight = [&](std::size_t i) {
        const Listing& listing =
            listing_of(realigned, view, view.pairs[static_cast<std::size_t>(kept[i].second)]);
        return listing.own >= 0 ? heavy : std::int64_t{1};
    };
    // The best run that starts at each kept listing, from the last back.
    std::vector<std::int64_t> best(kept.size(), 0);
    Maxima maxima{records, std::vector<std::int64_t>(records + 1, 0)};
    std::int64_t total = 0;
    // Going backwards, the tree holds just the listings on later lines, so best_above finds the
    // best continuation.
    for (std::size_t i = kept.size(); i-- > 0;) {
        const auto place = static_cast<std::size_t>(kept[i].second);
        best[i] = weight(i) + best_above(maxima, place);
        note_best(maxima, place, best[i]);
        total = std::max(total, best[i]);
    }
    // The earliest lines that make such a run, taken from the front.
    int previous = -1;
    for (std::size_t i = 0; i < kept.size() && total > 0; ++i) {
        // A match means a run from here uses up exactly the weight still to be placed; the test on
        // previous keeps the records rising.
        if (kept[i].second > previous && best[i] == total) {
            realigned.in_order[static_cast<std::size_t>(kept[i].second)] = 1;
            realigned.run.push_back(kept[i]);
            total -= weight(i);
            previous = kept[i].second;
        }
    }
    realigned.out_of_order = static_cast<std::int64_t>(kept.size() - realigned.run.size());
    for (const auto& [line, record] : kept) {
        if (realigned.in_order[static_cast<std::size_t>(record)] == 0) {
            realigned.first_out_of_order = line;
            break;
        }
    }
    // In the example of records 2, 1, 0, two are out of order against one in order, so this is
    // true. One lacking pair makes it false.
    realigned.reordered = kept.size() == records && realigned.out_of_order > 0 &&
                          realigned.out_of_order >= static_cast<std::int64_t>(realigned.run.size());
}

void close_gap(Explanations& notes, Gap& gap, const Realigned& realigned, const ReportView& view, int record,
               std::int64_t at)
{
    const std::int64_t where = gap.first_differing >= 0  ? gap.first_differing
                               : gap.last_differing >= 0 ? gap.last_differing
                                                         : at;
    // Previous starts at -1, so the first gap begins at record 0. Passing records 1 and then 4
    // checks 2 and 3.
    const Explanation line = lacking(realigned, view, gap.previous + 1, record, Explained::lacks, where);
    if (!line.pairs.empty()) {
        keep(notes, line);
    }
    gap.previous = record;
    gap.first_differing = -1;
    // Keeps step with the run, provided each in-order record comes here once, in run order.
    ++gap.next_in_order;
}

void close_end(Explanations& notes, const Gap& gap, const Realigned& realigned, const ReportView& view,
               std::int64_t at)
{
    // With no record in order, previous is still -1 and the whole report is checked.
    const Explanation line = lacking(realigned, view, gap.previous + 1, static_cast<int>(view.pairs.size()),
                                     Explained::ends_after, at);
    if (!line.pairs.empty()) {
        keep(notes, line);
    }
}

void explain_order(Explanations& notes, Gap& gap, const Realigned& realigned, const ReportView& view,
                   int record, std::int64_t at)
{
    if (realigned.in_order[static_cast<std::size_t>(record)] != 0) {
        close_gap(notes, gap, realigned, view, record, at);
        return;
    }
    const Pair pair = view.pairs[static_cast<std::size_t>(record)];
    if (realigned.reordered) {
        // The other out-of-order listings stay silent, so the reordering is told once.
        if (at == realigned.first_out_of_order) {
            keep(notes, note(Explained::all_out_of_order, at, pair));
        }
        return;
    }
    // The run's record before it, if the report lists that one later; else
    // the run's next record, which the report lists earlier. One of the two
    // must be so, or the listing would lengthen the run.
    Explanation line = note(Explained::out_of_order_after, at, pair);
    // If record 5 was passed and record 2 comes now, 2 is told as listed after 5. If record 3
    // comes first and the run starts with record 0, 3 is told as listed before 0.
    if (gap.previous > record) {
        line.other = view.pairs[static_cast<std::size_t>(gap.previous)];
    } else if (gap.next_in_order < realigned.run.size()) {
        line.kind = Explained::out_of_order_before;
        line.other = view.pairs[static_cast<std::size_t>(realigned.run[gap.next_in_order].second)];
    } else {
        return;
    }
    keep(notes, line);
}

void explain_listing(Explanations& notes, const Realigned& realigned, ReportView& view, Pair pair,
                     std::int64_t at)
{
    const Listing& listing = listing_of(realigned, view, pair);
    const int record = pair.source == pair.target ? -1 : record_of(view, pair.source, pair.target);
    Explanation line = note(Explained::listed_again, at, pair);
    line.times = listing.times;
    if (record >= 0) {
        // The kept listing and any third or later one pass without a note; times already counts
        // them.
        if (at == first_repeat(listing)) {
            keep(notes, line);
        }
        return;
    }
    // A pair the report leaves out has no kept record to compare with, so its first listing
    // carries the one note, with the fate as its kind.
    if (at != listing.first) {
        return;
    }
    switch (fate_of(*view.graph, view.solution, view.work, view.closure, pair.source, pair.target)) {
    case Fate::reported:
        return;
    case Fate::self:
        line.kind = Explained::lists_self;
        break;
    case Fate::no_route:
        line.kind = Explained::lists_no_route;
        break;
    case Fate::negative_cycle:
        line.kind = Explained::lists_negative_cycle;
        break;
    case Fate::too_costly:
        line.kind = Explained::lists_too_costly;
        break;
    }
    keep(notes, line);
}
