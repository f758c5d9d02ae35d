// Replays every fuzz target over its committed corpus, then over seeded mutations of
// it (flips, cuts, repeats, splices): the short, always-run form of the fuzzing in
// fuzz/ that needs no libFuzzer. A crash or sanitizer report fails the binary.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "fuzz_target.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::vector<Bytes> Corpus(const std::string& name) {
    std::vector<Bytes> out;
    fs::path dir = fs::path(GLACIMO_FUZZ_CORPUS) / name;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

Bytes Mutate(const std::vector<Bytes>& corpus, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    Bytes b = corpus[pick(corpus.size())];
    const int edits = 1 + static_cast<int>(pick(4));
    static const uint8_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, '-', '.', 'e', '9', '[', '{', '<', '"', ',', '\n'};
    for (int i = 0; i < edits; ++i) {
        switch (pick(6)) {
            case 0:  // flip a bit
                if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8));
                break;
            case 1:  // an interesting byte
                if (!b.empty()) b[pick(b.size())] = kInteresting[pick(sizeof kInteresting)];
                break;
            case 2:  // cut short
                b.resize(pick(b.size() + 1));
                break;
            case 3: {  // repeat a piece
                if (b.empty()) break;
                size_t at = pick(b.size()), len = 1 + pick(std::min<size_t>(64, b.size() - at));
                Bytes piece(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
                for (size_t k = 0, n = 1 + pick(8); k < n; ++k) b.insert(b.begin() + static_cast<long>(at), piece.begin(), piece.end());
                break;
            }
            case 4: {  // splice another input in
                const Bytes& o = corpus[pick(corpus.size())];
                if (o.empty()) break;
                size_t from = pick(o.size());
                b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), o.begin() + static_cast<long>(from), o.end());
                break;
            }
            default:  // drop a piece
                if (b.empty()) break;
                size_t at = pick(b.size());
                b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + pick(b.size() - at) + 1));
        }
    }
    return b;
}

TEST(FuzzCorpus, EveryTargetHasACorpusAndSurvivesIt) {
    ASSERT_FALSE(fuzz::Targets().empty());
    for (const auto& t : fuzz::Targets()) {
        SCOPED_TRACE(t.name);
        auto corpus = Corpus(t.name);
        ASSERT_FALSE(corpus.empty()) << "no corpus in fuzz/corpus/" << t.name;
        for (const Bytes& b : corpus) t.fn(b.data(), b.size());
    }
}

// GLACIMO_FUZZ_SECONDS (default 0.3) of seeded mutations per target; GLACIMO_FUZZ_SEED
// picks the seed (default 1). Each target prints its seed before it starts.
TEST(FuzzCorpus, SeededMutationsOfTheCorpus) {
    const char* sec = std::getenv("GLACIMO_FUZZ_SECONDS");
    const char* seedText = std::getenv("GLACIMO_FUZZ_SEED");
    const double seconds = sec ? std::atof(sec) : 0.3;
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1u;
    for (const auto& t : fuzz::Targets()) {
        auto corpus = Corpus(t.name);
        if (corpus.empty()) continue;
        std::printf("fuzz target %s: mutations with seed %u\n", t.name.c_str(), seed);
        std::fflush(stdout);
        std::mt19937 rng(seed);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long runs = 0;
        while (std::chrono::steady_clock::now() < end) {
            Bytes b = Mutate(corpus, rng);
            t.fn(b.data(), b.size());
            ++runs;
        }
        std::printf("fuzz target %s: %ld mutated inputs\n", t.name.c_str(), runs);
    }
}

}  // namespace
