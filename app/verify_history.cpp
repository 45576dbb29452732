/*
 * Reads the saved rounds, has CheckRound replay each one, and turns the verdicts into printed
 * lines and an exit status.
 */
#include "app/verify_history.h"

#include <vector>

#include "app/save_file.h"
#include "verify/round_check.h"

namespace app {

int VerifyHistory(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<platform::RoundRecord> rounds;
    if (const std::string problem = ReadHistory(path, rounds); !problem.empty()) {
        err << problem << '\n';
        return 1;
    }
    std::size_t verified = 0;
    std::size_t differ = 0;
    for (const platform::RoundRecord& round : rounds) {
        const RoundCheck check = CheckRound(round);
        if (check.verdict == RoundCheck::Verdict::Matches) {
            ++verified;
            continue;
        }
        // A verdict that is neither Matches nor Differs still prints its line, but enters neither
        // count and leaves the exit status alone.
        if (check.verdict == RoundCheck::Verdict::Differs) ++differ;
        out << CheckLine(round, check) << '\n';
    }
    if (differ == 0) out << "verified " << verified << (verified == 1 ? " round\n" : " rounds\n");
    // Buffered text may fail only when it is written out, so the flush comes before the stream is
    // tested.
    out.flush();
    if (!out) {
        err << "casino: cannot write to the standard output\n";
        return 1;
    }
    if (differ == 0) return 0;
    err << "casino: " << differ << " of " << verified + differ
        << " verifiable rounds do not match the rules of their game\n";
    return 1;
}

}  // namespace app
