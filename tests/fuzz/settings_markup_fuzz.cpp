// The settings file's pre-scan and Qt's XML reader side by side, on inputs
// mutated from settings files and from files built to get past the scan. It
// fails when the scan accepts a file in which Qt's reader meets a document
// type, an entity declaration or reference, a processing instruction other
// than the declaration, or an element with more attributes than the format.
//
//   settings_markup_fuzz [--iterations N | --seconds S] [--seed X]
//
// Prints how many inputs it tried, how many the scan accepted, and the time.
// Exit status 0 when none slipped through, 1 otherwise (the input is printed
// in hex), 2 on a bad command line.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/logic/settings_markup.h"
#include "tests/settings/qt_reader_sight.h"

namespace {


using quirewell::testing::spelledInUtf7;
using quirewell::testing::thenEncoded;
using quirewell::testing::whatQtsReaderMeets;

// Reads a file from the fixtures' settings folder. A file that cannot be opened yields an empty
// array, which main reports as a missing fixture with status 2.
QByteArray readFixture(const char* name) {
    QFile file(QStringLiteral(QUIREWELL_FIXTURES "/settings/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The starting pool holds two fixtures and hand-made documents: plain settings files with and
// without a declaration, and documents with a document type and entity, a processing instruction,
// comments, CDATA, quotes and '>' inside attribute values, or an extra attribute. Some declare
// UTF-7 or UTF-16 and carry their body through the testing helpers.
std::vector<QByteArray> seeds() {
    const QByteArray set =
        "<qrwl><Coefficient name=\"Default\"><Item name=\"TextField1\" value=\"&amp;&lt;'>\xE3\x83\x88\"/>"
        "<Item name=\"TextField2\" value=\"0.2\"/></Coefficient></qrwl>";
    const QByteArray dtd = "<!DOCTYPE qrwl [<!ENTITY v \"1\">]><qrwl><Item value=\"&v;\" a=\"\" b=\"\"/></qrwl>";
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + spelledInUtf7(dtd),
        thenEncoded("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>", QStringConverter::Utf16LE, dtd),
        thenEncoded("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>", QStringConverter::Utf16LE, dtd),
        readFixture("builtin_default.xml"),
        readFixture("writer_text_design.txt"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + set,
        "<?xml version='1.0'?>" + set,
        "<!-- c --><?a > <! ?>" + set,
        "<!DOCTYPE qrwl [<!ENTITY v \"1\">]>" + set,
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + set,
        "<qrwl><Item name=\"a\" value=\"1\" x=\"2\"/></qrwl>",
        "<qrwl><![CDATA[<!DOCTYPE]]><!-- \" --><Item a='\"' b=\">\"/></qrwl>",
    };
}

// These are the fragments the mutator inserts or swaps in: markup openers and closers, document
// type and entity pieces, encoding declarations, byte-order marks, namespace attributes, quotes, a
// NUL byte, blanks and line breaks, and a few raw multi-byte sequences. The list is built once, on
// first call.
const std::vector<QByteArray>& tokens() {
    static const std::vector<QByteArray> list = {
        "<!DOCTYPE q [<!ENTITY e \"x\">]>", "<!DOCTYPE q>", "<!ENTITY e \"x\">", "&e;", "&#60;", "&lt;",
        "<?a ?>", "<?a > <! ?>", "?>", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "<?xml version=\"1.0\"?>",
        " encoding=\"UTF-16LE\"", " encoding=\"UTF-7\"", " encoding='utf-8'", "\xEF\xBB\xBF", "\xFF\xFE",
        "\xFE\xFF", " a=\"1\"", " b='2'", " xmlns:x=\"u\"", " xmlns=\"u\"", "\"", "'", "<!--", "-->",
        "<![CDATA[", "]]>", QByteArray(1, '\0'), "<", ">", "=", "<!", "<q ", "/>", "</q>", "+ADw-", "+ACE-",
        "\r\n", "\t", " ", "<Item name=\"x\" value=\"1\"/>", "\xC3\xA9", "\xE3\x83\x88", "\xC0\xBC", "\xED\xA0\x80",
    };
    return list;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // Applies one to four random edits to its own copy of bytes. The position at ranges over 0 to
    // size, so edits that overwrite a byte clamp it to the last index. Token insertion takes two
    // of the nine slots. Re-encoding also needs a one-in-eight draw, so it is rare. Splicing keeps
    // the bytes before at and appends a tail of another pool entry, which mixes inputs.
    QByteArray mutate(QByteArray bytes, const std::vector<QByteArray>& pool) {
        const int steps = 1 + pick(4);
        for (int s = 0; s < steps; ++s) {
            const qsizetype at = bytes.isEmpty() ? 0 : pick(int(bytes.size()) + 1);
            switch (pick(9)) {
            case 0:
                if (!bytes.isEmpty()) bytes[std::min(at, bytes.size() - 1)] = char(pick(256));
                break;
            case 1:
            case 2:
                bytes.insert(at, tokens()[std::size_t(pick(int(tokens().size())))]);
                break;
            case 3:
                bytes.remove(at, 1 + pick(16));
                break;
            case 4:
                // Copies up to 32 bytes from a random spot of the input itself; a start at the
                // very end copies nothing.
                bytes.insert(at, bytes.mid(pick(int(bytes.size()) + 1), 1 + pick(32)));
                break;
            case 5: {
                const QByteArray& other = pool[std::size_t(pick(int(pool.size())))];
                bytes = bytes.left(at) + other.mid(pick(int(other.size()) + 1));
                break;
            }
            case 6:
                if (!bytes.isEmpty()) bytes[std::min(at, bytes.size() - 1)] = "<>\"'=&;?!-[]/ "[pick(14)];
                break;
            case 7:
                if (pick(8) == 0) bytes = reencoded(bytes);
                break;
            default:
                bytes.replace(at, 1 + pick(8), tokens()[std::size_t(pick(int(tokens().size())))]);
                break;
            }
        }
        return bytes;
    }

private:
    std::mt19937 random_;
    // Returns an index in [0, n) by modulo. An n of 0 or 1 gives 0, so empty inputs need no
    // special case.
    int pick(int n) { return n <= 1 ? 0 : int(random_() % unsigned(n)); }

    // Reads the bytes as UTF-8 and writes them as UTF-16 or UTF-32 in either byte order, with a
    // byte-order mark half the time.
    QByteArray reencoded(const QByteArray& bytes) {
        static const QStringConverter::Encoding encodings[] = {QStringConverter::Utf16LE, QStringConverter::Utf16BE,
                                                               QStringConverter::Utf32LE, QStringConverter::Utf32BE};
        QStringEncoder encoder(encodings[pick(4)],
                               pick(2) ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return encoder.encode(QString::fromUtf8(bytes));
    }
};

// Writes the failing input as lowercase hex on one line, so every byte, NUL included, can be
// recovered.
void printHex(const QByteArray& bytes) {
    for (char c : bytes) std::printf("%02x", unsigned(static_cast<unsigned char>(c)));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    long long iterations = 20000;
    double seconds = 0;
    unsigned seed = 1;
    // Options come in name-value pairs. A positive --seconds replaces the iteration count as the
    // stop condition. The fixed default seed makes iteration-count runs repeat.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--iterations")) iterations = std::atoll(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else return std::fprintf(stderr, "unknown option %s\n", argv[i]), 2;
    }
    // Every seed must be non-empty, so a fixture that failed to load stops the run with status 2
    // instead of fuzzing from less.
    std::vector<QByteArray> pool = seeds();
    for (const QByteArray& s : pool)
        if (s.isEmpty()) return std::fprintf(stderr, "a seed fixture is missing\n"), 2;

    Mutator mutator(seed);
    QElapsedTimer timer;
    timer.start();
    long long tried = 0;
    long long accepted = 0;
    // Bases are taken round-robin by input number. As accepted inputs join pool, the cycle widens
    // to include them.
    while (seconds > 0 ? timer.elapsed() < seconds * 1000 : tried < iterations) {
        const QByteArray input = mutator.mutate(pool[std::size_t(tried % qsizetype(pool.size()))], pool);
        ++tried;
        // A problem result that tests true means the scan refused the input; only accepted inputs
        // go on to Qt's reader.
        if (quirewell::settingsMarkupProblem(std::string_view(input.constData(), std::size_t(input.size()))))
            continue;
        ++accepted;
        // An empty string means Qt's reader met nothing the scan should have refused. Otherwise it
        // names what was met, and the run stops, printing the input number (counted from 1) and
        // the seed.
        const std::string met = whatQtsReaderMeets(input);
        if (!met.empty()) {
            std::printf("the scan accepted a file in which Qt's reader meets %s (input %lld, seed %u):\n", met.c_str(),
                        tried, seed);
            printHex(input);
            return 1;
        }
        // Accepted files breed: the next mutations start from them too.
        if (pool.size() < 4096 && input.size() < 4096) pool.push_back(input);
    }
    // Reached only when no accepted input reached Qt's reader with anything the scan refuses.
    std::printf("%lld inputs, %lld accepted by the scan, none with what the scan refuses, in %.1f s (seed %u)\n",
                tried, accepted, double(timer.elapsed()) / 1000, seed);
    return 0;
}
