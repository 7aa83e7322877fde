/*
 * Answers the Windows command lines the program sends by exact match or by prefix and suffix,
 * builds the output from the loaded SimScenario, and encodes it as Shift_JIS the way a Windows
 * pipe carries it. wmic lines fail as a missing program when the scenario has no wmic. Get-Item
 * lines unquote the PowerShell path and resolve it with the shared wildcard rules against the
 * running executables. Any other line exits with kCommandNotFound.
 */
#include "platform/sim/sim_commands.h"

#include <QStringEncoder>
#include <optional>
#include <vector>

#include "platform/sim/powershell_wildcard.h"
#include "platform/windows_commands.h"

namespace quirewell::sim {

namespace {

// The quoted path sits between one of the two prefixes and the shared suffix.
const QString kProductNamePrefix = QStringLiteral("powershell -command \"(Get-Item '");
const QString kLiteralProductNamePrefix = QStringLiteral("powershell -command \"(Get-Item -LiteralPath '");
const QString kProductNameSuffix = QStringLiteral("').VersionInfo.ProductName");

std::string shiftJis(const QString& text) {
    QStringEncoder encoder("Shift_JIS");
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

bool isSingleQuote(QChar c) {
    // A straight quote and U+2018 to U+201B all count as quote characters, so a doubled pair may
    // mix them.
    return c == u'\'' || (c >= QChar(0x2018) && c <= QChar(0x201B));
}

// The text of a single-quoted PowerShell string as PowerShell reads it: a
// doubled quote character stands for the second one, a lone one ends the
// string. Empty when the string ends before the end of quoted.
std::optional<QString> singleQuotedText(const QString& quoted) {
    QString text;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (isSingleQuote(quoted[i])) {
            // For it''s the text is it's; for it's the lone quote ends the string early, and so
            // does a quote as the last character, because the closing quote belongs to the suffix.
            if (i + 1 == quoted.size() || !isSingleQuote(quoted[i + 1])) return std::nullopt;
            ++i;
        }
        text += quoted[i];
    }
    return text;
}

platform::CommandResult answer(int exitCode, const QString& output) {
    platform::CommandResult result;
    result.exitCode = exitCode;
    // Output text is always encoded to Shift_JIS bytes, as the decoder on the other side expects.
    result.output = shiftJis(output);
    return result;
}

}  // namespace

QString wmicTable(const QString& header, const QStringList& cells) {
    qsizetype width = header.size();
    for (const QString& cell : cells) width = qMax(width, cell.size());
    QString table;
    auto row = [&](const QString& cell) {
        // With header ExecutablePath and a 30-character path, both rows are padded to 30, followed
        // by two blanks and CR CR LF.
        table += cell.leftJustified(width, u' ') + QStringLiteral("  \r\r\n");
    };
    row(header);
    for (const QString& cell : cells) row(cell);
    return table + QStringLiteral("\r\r\n");
}

SimCommands::SimCommands(const QString& stateFolder)
    : scenario_(loadScenario(stateFolder.isEmpty() ? defaultStateFolder() : stateFolder)) {
    // A loading problem is only warned about; the commands go on with whatever loadScenario
    // returned.
    if (!scenario_.problem.isEmpty()) qWarning("simulated commands: %s", qPrintable(scenario_.problem));
}

SimCommands::SimCommands(SimScenario scenario) : scenario_(std::move(scenario)) {}

platform::CommandResult SimCommands::run(const std::string& commandLine) {
    const QString line = QString::fromStdString(commandLine);
    // When InDesign is not running, every query sees no executable paths.
    const QStringList running = scenario_.running ? scenario_.executablePaths : QStringList();

    // Only wmic lines depend on wmicInstalled; they report programMissing with exit code 9009.
    if (line.startsWith(QStringLiteral("wmic")) && !scenario_.wmicInstalled) {
        platform::CommandResult missing;
        missing.programMissing = true;
        missing.exitCode = kCommandNotFound;
        return missing;
    }
    if (line == QLatin1String(kWmicInDesignPath)) {
        // Without a running InDesign wmic prints "No Instance(s) Available." to
        // its error output only.
        if (running.isEmpty()) return answer(0, {});
        return answer(0, wmicTable(QStringLiteral("ExecutablePath"), running));
    }
    if (line == QLatin1String(kWmicIdentifyingNumber))
        return answer(0, wmicTable(QStringLiteral("IdentifyingNumber"), {scenario_.identifyingNumber}));
    const bool literal = line.startsWith(kLiteralProductNamePrefix);
    if ((literal || line.startsWith(kProductNamePrefix)) && line.endsWith(kProductNameSuffix)) {
        // Strips the prefix and suffix, leaving only the quoted path text.
        const qsizetype from = (literal ? kLiteralProductNamePrefix : kProductNamePrefix).size();
        const std::optional<QString> path = singleQuotedText(line.mid(from, line.size() - from - kProductNameSuffix.size()));
        // A quote that ends the path early is a parse error, on the error output.
        if (!path) return answer(1, {});
        // Both sides become UTF-16 strings, so getItem compares char16_t units.
        std::vector<std::u16string> files;
        for (const QString& file : running) files.push_back(file.toStdU16String());
        switch (getItem(path->toStdU16String(), literal, files)) {
            case GetItemOutcome::Found: return answer(0, scenario_.productName + QStringLiteral("\r\n"));
            // A pattern that matches nothing prints nothing and still exits 0.
            case GetItemOutcome::NoMatch: return answer(0, {});
            case GetItemOutcome::Missing:
            case GetItemOutcome::InvalidPattern: break;
        }
        return answer(1, {});  // Get-Item reports why on its error output
    }
    if (line == QLatin1String(kCimInDesignPath)) {
        QString out;
        // Each running path goes on its own CR LF line; with none, the output is empty with exit
        // 0.
        for (const QString& path : running) out += path + QStringLiteral("\r\n");
        return answer(0, out);
    }
    if (line == QLatin1String(kCimIdentifyingNumber))
        return answer(0, scenario_.identifyingNumber + QStringLiteral("\r\n"));
    // Every line not matched above is treated as an unknown command.
    return answer(kCommandNotFound, {});  // "... is not recognized as an internal or external command"
}

}  // namespace quirewell::sim
