// A round's outcome as the save keeps it ("lemon x5, cherry x3 (2 lines)", "Full House, red
// right, collected", "lost after 2 doubles"), in the spoken language for the history page: the
// words the games write into their records, replaced phrase by phrase; numbers, punctuation
// and any word not among them stay as kept. The save, --print-history and --verify-history
// keep the English record.
#pragma once

#include <string>
#include <string_view>

namespace table_texts {

std::string RecordWords(std::string_view outcome);

}  // namespace table_texts
