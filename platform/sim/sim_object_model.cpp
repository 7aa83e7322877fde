#include "platform/sim/sim_object_model.h"

#include <QFile>

namespace quirewell::sim {

// Evaluated on its own so that the script sees no scope but the global one.
const char kScopedEvaluatorScript[] = "(function () { return eval(arguments[0]); })";

const char kObjectModelFile[] = ":/quirewell/sim/sim_object_model.js";

QString objectModelScript() {
    QFile file(QString::fromLatin1(kObjectModelFile));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace quirewell::sim
