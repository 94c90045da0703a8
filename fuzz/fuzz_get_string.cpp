// get_string: every flag value, fields -1 to 6 and one chosen by the input,
// into destinations of small and ample sizes. The field must be what a plain
// split of the source gives, cut to the destination, always terminated.
//
// Parameters after the text: delimiter (0 means '.'), field number, size.
#include "fuzz_support.h"
#include "lumolib.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pieces is the source split the plain way: it ends at its first newline and
// every delimiter closes a piece, so runs of delimiters give empty pieces.
struct Pieces {
    struct Piece {
        std::size_t start;
        std::size_t end;     // one past the last character
        bool closed;         // a delimiter follows the piece
    };
    std::vector<Piece> all;

    Pieces(const std::string& source, char delimiter)
    {
        const std::size_t line_end = std::min(source.find('\n'), source.size());
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = std::min(source.find(delimiter, start), line_end);
            all.push_back({start, end, end < line_end});
            if (end == line_end)
                break;
            start = end + 1;
        }
    }

    // expected is field n: with flag 1 every piece is a field, without it only
    // the non-empty ones. With flag 2 a field that a delimiter closes gets
    // that delimiter and the whole rest of the source, newlines included.
    std::string expected(const std::string& source, int n, int flags) const
    {
        int field = 0;
        for (const Piece& piece : all) {
            const bool empty = piece.start == piece.end;
            if ((flags & 1) == 0 && empty)
                continue;
            if (++field != n)
                continue;
            if (empty)
                return "";
            if ((flags & 2) != 0 && piece.closed)
                return source.substr(piece.start);
            return source.substr(piece.start, piece.end - piece.start);
        }
        return "";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const auto delimiter_byte = input.next<unsigned char>();
    const char delimiter = delimiter_byte != 0 ? static_cast<char>(delimiter_byte) : '.';
    const int chosen_n = input.next<int>();
    const std::size_t chosen_size = 1u + input.next<std::uint16_t>() % 2048u;

    const std::string source = input.text();
    const Pieces pieces(source, delimiter);
    const std::size_t sizes[] = {1, 2, 3, LUMO_FIELD_SIZE, source.size() + 1, chosen_size};

    // One heap block as large as the largest destination; each destination
    // takes its end, so a write past the given size is an ASan report.
    std::size_t largest = 0;
    for (std::size_t s : sizes)
        largest = std::max(largest, s);
    std::unique_ptr<char[]> block(new char[largest]);

    const auto check_call = [&](int n, int flags, std::size_t destination_size) {
        char* destination = block.get() + (largest - destination_size);
        // Non-NUL filler, so that a missing terminator is seen.
        std::memset(destination, 'X', destination_size);
        get_string(input.text(), destination, delimiter, n, flags, destination_size);

        FUZZ_CHECK(std::memchr(destination, '\0', destination_size) != nullptr);
        FUZZ_CHECK(std::strlen(destination) <= source.size());
        if ((flags & 2) == 0) {
            FUZZ_CHECK(std::strchr(destination, delimiter) == nullptr);
            FUZZ_CHECK(std::strchr(destination, '\n') == nullptr);
        }
        const std::string expected = n < 1 ? "" : pieces.expected(source, n, flags);
        FUZZ_CHECK(expected.compare(0, destination_size - 1, destination) == 0);
    };

    for (int flags = 0; flags <= 3; ++flags) {
        for (std::size_t destination_size : sizes) {
            for (int n = -1; n <= 6; ++n)
                check_call(n, flags, destination_size);
            check_call(chosen_n, flags, destination_size);
        }
    }
    return 0;
}
