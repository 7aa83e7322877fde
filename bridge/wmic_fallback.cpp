#include "bridge/wmic_fallback.h"

#include <algorithm>
#include <vector>

namespace quirewell {

namespace {

// PowerShell writes one value per line, ending each with CR LF (or LF).
std::vector<std::string> valueLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// wmic's one-column table as it arrives through a pipe: every row padded to
// the widest cell, two blanks, CR CR LF; one more CR CR LF after the last row.
std::string oneColumnTable(const std::string& header, const std::vector<std::string>& cells) {
    std::size_t width = header.size();
    for (const std::string& cell : cells) width = std::max(width, cell.size());
    auto row = [width](const std::string& cell) {
        return cell + std::string(width - cell.size(), ' ') + "  \r\r\n";
    };
    std::string table = row(header);
    for (const std::string& cell : cells) table += row(cell);
    return table + "\r\r\n";
}

}  // namespace

platform::CommandResult runWmicQuery(platform::CommandRunner& runner, const std::string& wmicCommand,
                                     const std::string& cimCommand, const std::string& header) {
    platform::CommandResult wmic = runner.run(wmicCommand);
    if (!wmic.programMissing) return wmic;

    platform::CommandResult cim = runner.run(cimCommand);
    // wmic prints nothing on standard output when nothing matches; so does this.
    if (cim.programMissing || cim.exitCode != 0) return cim;
    const std::vector<std::string> cells = valueLines(cim.output);
    cim.output = cells.empty() ? std::string() : oneColumnTable(header, cells);
    return cim;
}

}  // namespace quirewell
