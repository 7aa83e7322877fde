#pragma once
// Qt's own XML reader as the judge of the settings file's guards: what it
// meets in a file that the settings reader must never let it meet, and files
// spelt in the encodings it decodes. Shared by the guard tests and the fuzz
// harness, so that both hold the scan to one measure.

#include <QByteArray>
#include <QDomDocument>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <string>

#include "app/logic/settings_markup.h"

namespace quirewell::testing {

// What Qt's reader meets that it must never be given: a document type, an
// entity declaration or reference, a processing instruction, or an element
// with more attributes than the format has. Empty when it meets none.
inline std::string whatQtsReaderMeets(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return "a document type";
        case QXmlStreamReader::EntityReference:
            return "an entity reference";
        case QXmlStreamReader::ProcessingInstruction:
            return "a processing instruction";
        case QXmlStreamReader::StartElement:
            if (reader.attributes().size() + reader.namespaceDeclarations().size() > kMostSettingsAttributes)
                return "an element with more than two attributes";
            break;
        default:
            break;
        }
        if (!reader.entityDeclarations().isEmpty()) return "an entity declaration";
    }
    // The DOM reader, which the settings reader uses, is asked too, whether
    // or not it reads the file to its end.
    QDomDocument doc;
    doc.setContent(bytes);
    if (!doc.doctype().isNull() && (!doc.doctype().name().isEmpty() || doc.doctype().entities().count() > 0))
        return "a document type (DOM)";
    return {};
}

// The text in UTF-7 with the characters of its markup spelt in base64, so that
// none of them shows as an ASCII byte.
inline QByteArray spelledInUtf7(QByteArray text) {
    const char* const spelt[][2] = {{"<", "+ADw-"}, {">", "+AD4-"}, {"\"", "+ACI-"}, {"=", "+AD0-"}, {"!", "+ACE-"},
                                    {"&", "+ACY-"}, {"[", "+AFs-"}, {"]", "+AF0-"}, {";", "+ADs-"}};
    for (const auto& s : spelt) text.replace(s[0], s[1]);
    return text;
}

// The declaration's bytes, then the text in another encoding where Qt's reader
// goes on after it: on meeting a declared encoding, that reader decodes the
// whole file afresh and goes on from the character it had reached (blanks
// fill the gap).
inline QByteArray thenEncoded(const QByteArray& declaration, QStringConverter::Encoding encoding,
                              const QByteArray& text) {
    const QByteArray all = QStringEncoder(encoding).encode(QString(declaration.size(), u' ') + QString::fromUtf8(text));
    return declaration + all.mid(declaration.size());
}

}  // namespace quirewell::testing
