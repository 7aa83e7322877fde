/*
 * Runs scripts for the simulated server in a QJSEngine that holds a JavaScript object model, and
 * mirrors its in-memory document to files in the state folder. The constructor reads the scenario,
 * evaluates the model script and the scoped evaluator, keeps the model's control functions and
 * loads the document. createObject checks the scenario before handing out a SimApplication, whose
 * DoScript calls come back to doScript. Each script is run through the evaluator, appended to
 * scripts.log, and followed by a rewrite of the document files when the model reports a change.
 */
#include "platform/sim/sim_in_design.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QtGlobal>

#include "platform/sim/sim_file_rewriter.h"
#include "platform/sim/sim_object_model.h"

namespace quirewell::sim {

namespace {

// Appended after every logged script so that entries spanning several lines can be told apart.
const char kEndOfScript[] = "----- end of script -----\n";

// Holds a reference to the SimInDesign that made it, and answers only DoScript.
class SimApplication : public platform::AutomationObject {
public:
    explicit SimApplication(SimInDesign& indesign) : indesign_(indesign) {}

    platform::Variant invoke(const std::string& method,
                             const std::vector<platform::Variant>& args) override {
        if (method != "DoScript") throw platform::AutomationError("Unknown name.", kUnknownName);
        // Arguments beyond the second are ignored; the language is checked by doScript.
        if (args.size() < 2) throw platform::AutomationError("Invalid number of parameters.", kBadParamCount);
        const auto* script = std::get_if<std::string>(&args[0]);
        if (!script) throw platform::AutomationError("The parameter is incorrect.", kInvalidParameter);
        return indesign_.doScript(*script, args[1]);
    }

private:
    SimInDesign& indesign_;
};

// The language may arrive as an unsigned, signed or double number; any other variant type, such as
// a string, is refused.
bool isJavaScriptLanguage(const platform::Variant& language) {
    const double wanted = platform::kJavaScriptLanguage;
    if (const auto* u = std::get_if<std::uint32_t>(&language)) return *u == platform::kJavaScriptLanguage;
    if (const auto* i = std::get_if<std::int32_t>(&language)) return double(*i) == wanted;
    if (const auto* d = std::get_if<double>(&language)) return *d == wanted;
    return false;
}

}  // namespace

// control is the object the model script answers; run and documentFiles are its functions, and
// evaluator is the scoped evaluator passed to run.
struct SimInDesign::Impl {
    QString folder;
    SimScenario scenario;
    QJSEngine engine;
    QJSValue control;
    QJSValue run;
    QJSValue evaluator;
    QJSValue documentFiles;
    QFile log;
    std::unique_ptr<SimFileRewriter> jsonFile;
    std::unique_ptr<SimFileRewriter> svgFile;
    // The JSON text last handed to the rewriters; cleared to force the next persist to write.
    QString lastDocumentJson;

    // Loads the scenario's document into the model and writes the files; lastDocumentJson is
    // cleared first so that the same text is still rewritten after a reset.
    void loadDocument(bool reportProblems) {
        const QJSValue problems =
            control.property("load").call({QJSValue(QString::fromUtf8(scenario.documentJson))});
        const int count = problems.property("length").toInt();
        for (int i = 0; reportProblems && i < count; ++i)
            qWarning("simulated InDesign: scenario.json: %s", qPrintable(problems.property(i).toString()));
        lastDocumentJson.clear();
        persistDocument();
    }

    void persistDocument() {
        // documentFiles answers [JSON text, SVG text]; the SVG is only read once the JSON differs
        // from the last one written.
        const QJSValue texts = documentFiles.call();
        const QString json = texts.property(0).toString();
        if (json == lastDocumentJson) return;  // changed and changed back
        lastDocumentJson = json;
        const QString svg = texts.property(1).toString();
        // Made on first use; each rewriter removes a leftover hidden copy when it is constructed.
        if (!jsonFile) jsonFile = std::make_unique<SimFileRewriter>(folder + "/document.json");
        if (!svgFile) svgFile = std::make_unique<SimFileRewriter>(folder + "/document.svg");
        // A failure is only reported as a warning; callers of persistDocument get no result.
        if (!jsonFile->rewrite(json.toUtf8()) || !svgFile->rewrite(svg.toUtf8()))
            qWarning("simulated InDesign: could not write the document files in %s", qPrintable(folder));
    }

    // The log stays open: one write per script, straight to the file.
    void appendToLog(const std::string& script) {
        // Opened on the first script and kept open; Append keeps entries from earlier runs.
        if (!log.isOpen()) {
            log.setFileName(folder + "/scripts.log");
            if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
                qWarning("simulated InDesign: could not open %s", qPrintable(log.fileName()));
                return;
            }
        }
        QByteArray entry;
        // Space for the script, the separator (sizeof counts its terminating null) and a possible
        // newline: a 10-byte script reserves 10 + 27 + 1 = 38 bytes.
        entry.reserve(qsizetype(script.size()) + qsizetype(sizeof kEndOfScript) + 1);
        entry.append(script.data(), qsizetype(script.size()));
        // Makes the separator start a line of its own.
        if (!entry.endsWith('\n')) entry.append('\n');
        entry.append(kEndOfScript);
        log.write(entry);
    }
};

// A scenario problem is only warned about: loadScenario has already put the demo in its place.
SimInDesign::SimInDesign(const QString& stateFolder) : d_(std::make_unique<Impl>()) {
    d_->folder = stateFolder.isEmpty() ? defaultStateFolder() : stateFolder;
    d_->scenario = loadScenario(d_->folder);
    if (!d_->scenario.problem.isEmpty())
        qWarning("simulated InDesign: %s", qPrintable(d_->scenario.problem));

    const QString model = objectModelScript();
    if (model.isEmpty()) qFatal("simulated InDesign: %s is missing from the build", kObjectModelFile);
    d_->control = d_->engine.evaluate(model, QString::fromLatin1(kObjectModelFile));
    d_->evaluator = d_->engine.evaluate(QString::fromLatin1(kScopedEvaluatorScript));
    if (d_->control.isError() || d_->evaluator.isError())
        qFatal("simulated InDesign: object model failed: %s", qPrintable(d_->control.toString()));
    d_->run = d_->control.property("run");

    // Must be set before loadDocument, which calls it through persistDocument.
    d_->documentFiles = d_->control.property("documentFiles");
    d_->loadDocument(true);
}

// Problems in scenario.json are not warned about again on a reset.
void SimInDesign::resetDocument() { d_->loadDocument(false); }

SimInDesign::~SimInDesign() = default;

// The progId is checked before the running flag, so an unknown id gives the class-not-registered
// error even when nothing is running.
std::unique_ptr<platform::AutomationObject> SimInDesign::createObject(const std::string& progId) {
    if (!d_->scenario.progIds.contains(QString::fromStdString(progId)))
        throw platform::AutomationError("Invalid class string", platform::kClassNotRegistered);
    if (!d_->scenario.running)
        throw platform::AutomationError("Server execution failed", kServerExecutionFailed);
    return std::make_unique<SimApplication>(*this);
}

std::string SimInDesign::doScript(const std::string& script, const platform::Variant& language) {
    if (!isJavaScriptLanguage(language))
        throw platform::AutomationError("The parameter is incorrect.", kInvalidParameter);

    // The answer is [succeeded, text, changed], as the object model defines it.
    const QJSValue answer = d_->run.call({d_->evaluator, QJSValue(QString::fromStdString(script))});
    // Logged after it runs, whether it succeeded or not.
    d_->appendToLog(script);
    // Files are rewritten before a failure is thrown, so changes a failing script made before its
    // error still reach disk.
    if (answer.property(2).toBool()) d_->persistDocument();

    const std::string text = answer.property(1).toString().toStdString();
    if (!answer.property(0).toBool()) throw platform::AutomationError(text, kScriptException);
    return text;
}

std::string SimInDesign::evaluateInEngine(const std::string& script) {
    const QJSValue value = d_->engine.evaluate(QString::fromStdString(script));
    // A script whose last value is undefined answers an empty text.
    return value.isUndefined() ? std::string() : value.toString().toStdString();
}

QString SimInDesign::stateFolder() const { return d_->folder; }

const SimScenario& SimInDesign::scenario() const { return d_->scenario; }

}  // namespace quirewell::sim
