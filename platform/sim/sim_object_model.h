#pragma once
// The scripting objects of the simulated InDesign, written in JavaScript
// (sim_object_model.js, built into the program as a resource) and loaded once
// into its engine.

#include <QString>

namespace quirewell::sim {

// Evaluated at the top level of a fresh engine, this script defines the global
// objects that InDesign scripts use (app, MeasurementUnits, UnitValue) and
// answers a control object for the host:
//   load(documentJson)       -> array of problem texts
//   run(evaluate, source)    -> [true, text, changed] or [false, error message,
//                               changed], changed telling whether the document
//                               changed since the last run; then removes every
//                               global the script left behind
//   documentFiles()          -> [text of document.json, text of document.svg]
// Empty when the resource is missing from the build.
QString objectModelScript();

// The resource path of that script, for error messages.
extern const char kObjectModelFile[];

// A function that evaluates its argument in a scope of its own, so that the
// script's var and function declarations vanish with the call.
extern const char kScopedEvaluatorScript[];

}  // namespace quirewell::sim
