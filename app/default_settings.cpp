#include "app/default_settings.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/settings_controls.h"
#include "app/logic/settings_markup.h"
#include "app/logic/settings_text.h"
#include "app/system_error_text.h"
#include "platform/file_replace.h"
#include "platform/prompts.h"

namespace quirewell {

namespace {

void showXmlError(platform::Prompts& prompts, const QString& description) {
    prompts.message("XML error: " + description.toStdString());
}

void showSaveError(platform::Prompts& prompts, const QString& reason) {
    prompts.message("Save error: " + reason.toStdString());
}

QString parseFailure(const QString& message, int line, int column) {
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

// Gives the file the bytes through platform::replaceFile, after removing what
// killed saves left beside it. On failure answers the file error's code (a
// full disk is QFileDevice::ResourceError, as QFile reports it), with the
// reason in *error.
QFileDevice::FileError replaceFile(const QString& path, const QByteArray& bytes, const platform::DiskWrites& disk,
                                   QString* error) {
    std::filesystem::path target(path.toStdU16String());
    // A settings file that is a link to a file kept elsewhere stays a link:
    // the file it leads to is the one replaced.
    std::error_code linkError;
    if (std::filesystem::is_symlink(target, linkError)) {
        const std::filesystem::path real = std::filesystem::canonical(target, linkError);
        if (!linkError) target = real;
    }
    platform::removeLeftoverTemporaryFiles(target);
    const platform::ReplaceResult result =
        platform::replaceFile(target, std::string_view(bytes.constData(), std::size_t(bytes.size())), disk);
    if (result.failure == platform::ReplaceFailure::None) return QFileDevice::NoError;
    *error = QStringLiteral("could not write \"%1\": %2").arg(path, systemErrorText(result.error));
    switch (result.failure) {
    case platform::ReplaceFailure::Create:
        return QFileDevice::OpenError;
    case platform::ReplaceFailure::Full:
        return QFileDevice::ResourceError;
    case platform::ReplaceFailure::Rename:
        return QFileDevice::RenameError;
    default:
        return QFileDevice::WriteError;
    }
}

// The values of the settings set, or an empty list with the reason in *error
// when the document lacks something the reader needs.
std::vector<std::string> settingsValues(const QDomDocument& doc, QString* error) {
    const QDomNode set = doc.documentElement().firstChild();
    if (set.isNull() || !set.isElement()) {
        *error = QStringLiteral("the root element holds no settings set");
        return {};
    }
    const QDomNodeList items = set.childNodes();
    const int count = items.count();
    if (count < kBuiltInItemCount || count == kBuiltInItemCount + 1) {
        *error = QStringLiteral("the settings set has %1 entries; it must have 7, or 9 or more")
                     .arg(count);
        return {};
    }
    const int wanted = count > kBuiltInItemCount ? kSettingsItemCount : kBuiltInItemCount;
    std::vector<std::string> values;
    for (int i = 0; i < wanted; ++i) {
        const QDomNode item = items.at(i);
        if (!item.isElement()) {
            *error = QStringLiteral("item %1 of the settings set is not an element").arg(i);
            return {};
        }
        const QDomElement element = item.toElement();
        if (!element.hasAttribute(QStringLiteral("value"))) {
            *error = QStringLiteral("item %1 of the settings set has no value").arg(i);
            return {};
        }
        values.push_back(element.attribute(QStringLiteral("value")).toStdString());
    }
    return values;
}

// Parses the bytes of a settings file into *doc, or answers false with the
// reason in *error. A file larger than the writer can make, one whose markup
// goes beyond the writer's (settingsMarkupProblem), or one nested deeper than
// the format, is refused before the DOM parser sees it: that parser takes
// minutes over a deeply nested file, the streaming check below stops at the
// first element that is too deep.
bool parseSettingsFile(const QByteArray& bytes, QDomDocument* doc, QString* error) {
    if (bytes.size() > kLargestSettingsFileBytes) {
        *error = QStringLiteral("the file is larger than %1 bytes, more than any settings file holds")
                     .arg(kLargestSettingsFileBytes);
        return false;
    }
    if (const auto problem = settingsMarkupProblem(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        *error = parseFailure(QString::fromStdString(problem->what), problem->line, problem->column);
        return false;
    }
    QXmlStreamReader stream(bytes);
    int depth = 0;
    while (!stream.atEnd()) {
        const QXmlStreamReader::TokenType token = stream.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kSettingsElementDepth) {
            *error = parseFailure(QStringLiteral("elements are nested deeper than %1 levels")
                                      .arg(kSettingsElementDepth),
                                  int(stream.lineNumber()), int(stream.columnNumber()));
            return false;
        }
        if (token == QXmlStreamReader::EndElement) --depth;
    }
    // A stream error is left to the DOM parser, which reports it the same way.
    QString message;
    int line = 0;
    int column = 0;
    if (!doc->setContent(bytes, &message, &line, &column)) {
        *error = parseFailure(message, line, column);
        return false;
    }
    return true;
}

// Empty when the document is the full file of DefaultSettings: the root qrwl
// holding only the set Coefficient name="Default", which holds only the nine
// empty Items, each with the attributes name (its position's) and value and no
// other. Otherwise what differs: a field's text that carries XML markup of its
// own moves, adds or hides items.
QString fullFileProblem(const QDomDocument& doc) {
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("qrwl") || root.attributes().count() != 0 ||
        root.childNodes().count() != 1)
        return QStringLiteral("the root element would not be qrwl holding the settings set alone");
    const QDomElement set = root.firstChild().toElement();
    if (set.tagName() != QLatin1String("Coefficient") || set.attributes().count() != 1 ||
        set.attribute(QStringLiteral("name")) != QLatin1String("Default"))
        return QStringLiteral("the settings set would not be Coefficient \"Default\"");
    const QDomNodeList items = set.childNodes();
    if (items.count() != kSettingsItemCount)
        return QStringLiteral("the settings set would have %1 entries instead of %2")
            .arg(items.count())
            .arg(kSettingsItemCount);
    for (int i = 0; i < kSettingsItemCount; ++i) {
        const QDomElement item = items.at(i).toElement();
        if (item.tagName() != QLatin1String("Item") || item.hasChildNodes() ||
            item.attributes().count() != 2 || !item.hasAttribute(QStringLiteral("value")) ||
            item.attribute(QStringLiteral("name")) != QLatin1String(settingsItemName(i)))
            return QStringLiteral("entry %1 of the settings set would not be the item \"%2\" alone")
                .arg(i)
                .arg(QLatin1String(settingsItemName(i)));
    }
    return {};
}

// Empty when the bytes pass the reader's own checks and read back as the full
// file; otherwise why not. The serialiser writes the values as the document
// holds them, so a file that reads back as the full one holds them too.
QString writtenFileProblem(const QByteArray& bytes) {
    QDomDocument readBack;
    QString error;
    if (!parseSettingsFile(bytes, &readBack, &error)) return error;
    return fullFileProblem(readBack);
}

// Attributes in a fixed order ("name", then "value", then any others by name),
// because the parsed document does not keep the order of the text.
void writeAttributes(QXmlStreamWriter& out, const QDomElement& element) {
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i) names << attributes.item(i).nodeName();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        auto rank = [](const QString& n) {
            return n == QLatin1String("name") ? 0 : n == QLatin1String("value") ? 1 : 2;
        };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    for (const QString& name : names) out.writeAttribute(name, element.attribute(name));
}

void writeNode(QXmlStreamWriter& out, const QDomNode& node) {
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        if (!element.hasChildNodes()) {
            out.writeEmptyElement(element.tagName());
            writeAttributes(out, element);
            return;
        }
        out.writeStartElement(element.tagName());
        writeAttributes(out, element);
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(out, child);
        out.writeEndElement();
    } else if (node.isCDATASection()) {
        out.writeCDATA(node.nodeValue());
    } else if (node.isText()) {
        out.writeCharacters(node.nodeValue());
    } else if (node.isComment()) {
        out.writeComment(node.nodeValue());
    } else if (node.isProcessingInstruction()) {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        if (pi.target() != QLatin1String("xml")) out.writeProcessingInstruction(pi.target(), pi.data());
    }
}

// The document as UTF-8 XML with the declaration <?xml version="1.0" encoding="UTF-8"?>.
QByteArray serialise(const QDomDocument& doc) {
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    for (QDomNode node = doc.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(out, node);
    out.writeEndDocument();
    return bytes;
}

}  // namespace

void readDefaultSettings(SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts) {
    readDefaultSettings(controls, appDataFolder, prompts, platform::DiskWrites());
}

void readDefaultSettings(SettingsControls& controls, const QString& appDataFolder, platform::Prompts& prompts,
                         const platform::DiskWrites& disk) {
    QString error;
    if (!makeSettingsFolders(appDataFolder, &error)) {
        showSaveError(prompts, error);
        return;
    }
    const QString path = settingsFilePath(appDataFolder);
    const QFileInfo info(path);
    if (!info.exists()) {
        // The controls already hold the built-in values, so the new file is not read back.
        const std::string& text = builtInDefaultSettingsText();
        if (replaceFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), disk, &error) !=
            QFileDevice::NoError)
            showSaveError(prompts, error);
        return;
    }
    // Only a plain file is read: opening a pipe would hold start-up until
    // something wrote to it.
    if (!info.isFile()) {
        showXmlError(prompts, QStringLiteral("could not read \"%1\": not a file").arg(path));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showXmlError(prompts, QStringLiteral("could not read \"%1\": %2").arg(path, file.errorString()));
        return;
    }
    // One byte more than the largest file, so that a larger one shows as such.
    QDomDocument doc;
    if (!parseSettingsFile(file.read(kLargestSettingsFileBytes + 1), &doc, &error)) {
        showXmlError(prompts, error);
        return;
    }
    const std::vector<std::string> values = settingsValues(doc, &error);
    if (values.empty()) {
        showXmlError(prompts, error);
        return;
    }
    applySettingsValues(controls, values);
}

void saveDefaultSettings(const SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts) {
    saveDefaultSettings(controls, appDataFolder, prompts, platform::DiskWrites());
}

void saveDefaultSettings(const SettingsControls& controls, const QString& appDataFolder, platform::Prompts& prompts,
                         const platform::DiskWrites& disk) {
    const std::vector<std::string> values = collectSettingsValues(controls);
    QString error;
    if (!makeSettingsFolders(appDataFolder, &error)) {
        showSaveError(prompts, error);
        return;
    }
    // The values go into the text as they are: one that breaks the XML is refused
    // here, before the file is touched.
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(QString::fromStdString(settingsWriterText(values)), &message, &line, &column)) {
        showXmlError(prompts, parseFailure(message, line, column));
        return;
    }
    // A value with quotes that balance parses too, into other items than the
    // nine: what is about to be written must read back as the writer meant it.
    const QByteArray bytes = serialise(doc);
    error = writtenFileProblem(bytes);
    if (!error.isEmpty()) {
        showXmlError(prompts, error);
        return;
    }
    // A failed save is reported by the file error's code.
    const QFileDevice::FileError code = replaceFile(settingsFilePath(appDataFolder), bytes, disk, &error);
    if (code != QFileDevice::NoError) showSaveError(prompts, QString::number(int(code)));
}

}  // namespace quirewell
