// The simulated InDesign's scripting objects; see sim_object_model.h for the control object it answers.
(function (global) {
'use strict';

// Built-ins the host relies on, taken before any script can replace them.
var ownNames = Object.getOwnPropertyNames;
var defineProperty = Object.defineProperty;
var sameValue = Object.is;
var jsonParse = JSON.parse;
var jsonText = JSON.stringify;
var isArray = Array.isArray;

// Lengths per inch: 72 points, 25.4 millimetres. A length in its own unit is
// handed back untouched, so a number text read back keeps every digit.
var PER_INCH = Object.create(null);
PER_INCH.pt = 72;
PER_INCH.mm = 25.4;
PER_INCH['in'] = 1;

function convert(value, from, to) {
    return from === to ? value : value * PER_INCH[to] / PER_INCH[from];
}

var UNIT_OF_ENUM = Object.create(null);
UNIT_OF_ENUM.POINTS = 'pt';
UNIT_OF_ENUM.MILLIMETERS = 'mm';
UNIT_OF_ENUM.INCHES = 'in';

var NUMBER = '[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?';
var MEASURE_WITH_UNIT = new RegExp('^\\s*(' + NUMBER + ')\\s*(pt|mm|in)\\s*$', 'i');
var MEASURE = new RegExp('^\\s*(' + NUMBER + ')\\s*(pt|mm|in)?\\s*$', 'i');

function describe(v) {
    if (v === undefined) return 'nothing';
    if (v === null) return 'null';
    if (typeof v === 'string') return jsonText(v);
    if (isArray(v)) return 'an Array of ' + v.length;
    if (typeof v === 'number' || typeof v === 'boolean') return String(v);
    if (v instanceof Swatch) return v.isValid ? 'a Swatch' : 'an invalid Swatch';
    return 'an Object';
}

function badValue(property, expected, v) {
    return new Error("Invalid value for set property '" + property + "'. Expected " + expected +
                     ', but received ' + describe(v) + '.');
}

function readOnly(property) {
    return function () { throw new Error("The property '" + property + "' is read-only."); };
}

function noDocument() { return new Error('No documents are open.'); }

// ---- MeasurementUnits ------------------------------------------------------

function MeasurementUnit(name) { defineProperty(this, 'name', { value: name, enumerable: true }); }
MeasurementUnit.prototype.toString = function () { return this.name; };

var MeasurementUnits = {};
var ENUM_BY_NAME = Object.create(null);
['POINTS', 'MILLIMETERS', 'INCHES'].forEach(function (name) {
    var member = Object.freeze(new MeasurementUnit(name));
    ENUM_BY_NAME[name] = member;
    defineProperty(MeasurementUnits, name, { value: member, enumerable: true });
});
Object.freeze(MeasurementUnits);

// ---- UnitValue ----------------------------------------------------------------

function UnitValue(value, unit) {
    if (!(this instanceof UnitValue)) return new UnitValue(value, unit);
    var n = NaN, u = '';
    if (typeof value === 'number' && typeof unit === 'string') {
        n = value;
        u = unit.toLowerCase();
    } else if (typeof value === 'string' && unit === undefined) {
        var m = MEASURE_WITH_UNIT.exec(value);
        if (m) { n = parseFloat(m[1]); u = m[2].toLowerCase(); }
    }
    if (!(u in PER_INCH) || !isFinite(n))
        throw new Error('UnitValue: ' + describe(value) + ' is not a number followed by pt, mm or in.');
    this.value = n;
    this.type = u;
}
UnitValue.prototype.as = function (unit) {
    var u = typeof unit === 'string' ? unit.toLowerCase() : '';
    if (!(u in PER_INCH)) throw new Error('UnitValue.as: unknown unit ' + describe(unit) + '.');
    return convert(this.value, this.type, u);
};
UnitValue.prototype.toString = function () { return this.value + ' ' + this.type; };
UnitValue.prototype.valueOf = function () { return this.value; };

// A length in points from a number in `numberUnit` or a text such as "12.5 pt"
// or "12.5mm" (a bare number text counts in `numberUnit` too); NaN otherwise.
function toPoints(v, numberUnit) {
    var n = NaN, u = numberUnit;
    if (typeof v === 'number') {
        n = v;
    } else if (typeof v === 'string') {
        var m = MEASURE.exec(v);
        if (m) { n = parseFloat(m[1]); if (m[2]) u = m[2].toLowerCase(); }
    } else if (v instanceof UnitValue) {
        return v.as('pt');
    }
    return isFinite(n) ? convert(n, u, 'pt') : NaN;
}

// ---- the document ------------------------------------------------------------

var state = { doc: null, document: null, args: Object.create(null), changed: false };

function Swatch(name, valid) {
    defineProperty(this, 'isValid', { value: valid, enumerable: true });
    defineProperty(this, 'name', {
        enumerable: true,
        get: function () { if (!valid) throw new Error('Object is invalid.'); return name; }
    });
}

function swatchOf(key) {
    var names = state.doc.swatches;
    if (typeof key === 'number' && key >= 0 && key < names.length && key % 1 === 0)
        return new Swatch(names[key], true);
    if (typeof key === 'string' && names.indexOf(key) >= 0) return new Swatch(key, true);
    return new Swatch(String(key), false);
}

function viewUnit(axis) { return UNIT_OF_ENUM[axis === 'y' ? state.doc.v : state.doc.h]; }

function boundsInView(bounds) {
    var y = viewUnit('y'), x = viewUnit('x');
    return [convert(bounds[0], 'pt', y), convert(bounds[1], 'pt', x),
            convert(bounds[2], 'pt', y), convert(bounds[3], 'pt', x)];
}

function boundsFromView(v) {
    var expected = 'Array of 4 Units (Numbers or Strings)';
    if (!isArray(v) || v.length !== 4) throw badValue('geometricBounds', expected, v);
    var out = [];
    for (var i = 0; i < 4; i++) {
        var p = toPoints(v[i], viewUnit(i % 2 === 0 ? 'y' : 'x'));
        if (!isFinite(p)) throw badValue('geometricBounds', expected, v);
        out.push(p);
    }
    return out;
}

// A record's JSON and SVG texts are kept until it changes. A line can only be
// reached from the script that added it, so once the files are written its
// texts join a run kept for the document, and the next rewrite only adds the
// lines that came since. A joined line that changes after all (a script kept
// it somewhere) makes the run start over.
function touched(record) {
    record.json = null;
    record.svg = null;
    if (record.joined) forgetJoinedLines();
    if (record.isItem) forgetHeads();
    state.changed = true;
}

// The files' texts before the lines: they change with the units and the items.
function forgetHeads() {
    state.doc.jsonHead = null;
    state.doc.svgHead = null;
}

function defineBounds(object, record) {
    defineProperty(object, 'geometricBounds', {
        enumerable: true,
        get: function () { return boundsInView(record.bounds); },
        set: function (v) { record.bounds = boundsFromView(v); touched(record); }
    });
}

function pageItem(index) {
    var record = state.doc.items[index];
    var item = {};
    defineProperty(item, 'isValid', { value: true, enumerable: true });
    if (record.kind === 'text') {
        // A text selection has no geometric bounds.
        defineProperty(item, 'geometricBounds', {
            enumerable: true,
            get: function () { return undefined; },
            set: readOnly('geometricBounds')
        });
    } else {
        defineBounds(item, record);
    }
    return item;
}

function graphicLine(record) {
    var line = {};
    defineProperty(line, 'isValid', { value: true, enumerable: true });
    defineBounds(line, record);
    defineProperty(line, 'strokeWeight', {
        enumerable: true,
        get: function () { return record.strokeWeight; },
        set: function (v) {
            var p = toPoints(v, 'pt');
            if (!(p >= 0)) throw badValue('strokeWeight', 'Unit (Number or String)', v);
            record.strokeWeight = p;
            touched(record);
        }
    });
    defineProperty(line, 'strokeColor', {
        enumerable: true,
        get: function () { return swatchOf(record.strokeColor); },
        set: function (v) {
            var name;
            if (v instanceof Swatch && v.isValid) name = v.name;
            else if (typeof v === 'string' && state.doc.swatches.indexOf(v) >= 0) name = v;
            else throw badValue('strokeColor', 'Swatch or String', v);
            record.strokeColor = name;
            touched(record);
        }
    });
    return Object.seal(line);
}

function unitsProperty(object, property, key) {
    defineProperty(object, property, {
        enumerable: true,
        get: function () { return ENUM_BY_NAME[state.doc[key]]; },
        set: function (v) {
            if (!(v instanceof MeasurementUnit)) throw badValue(property, 'MeasurementUnits enumerator', v);
            if (state.doc[key] !== v.name) { state.doc[key] = v.name; forgetHeads(); state.changed = true; }
        }
    });
}

function makeDocumentObject() {
    var viewPreferences = {};
    unitsProperty(viewPreferences, 'horizontalMeasurementUnits', 'h');
    unitsProperty(viewPreferences, 'verticalMeasurementUnits', 'v');
    Object.seal(viewPreferences);

    var swatches = Object.freeze({
        item: function (key) { return swatchOf(key); },
        itemByName: function (key) { return swatchOf(String(key)); },
        get length() { return state.doc.swatches.length; }
    });

    var graphicLines = Object.freeze({
        add: function () {
            var record = { bounds: [0, 0, 0, 0], strokeWeight: 1, strokeColor: 'Black', json: null, svg: null };
            state.doc.lines.push(record);
            state.changed = true;
            return graphicLine(record);
        },
        get length() { return state.doc.lines.length; }
    });
    var spread = Object.freeze({ graphicLines: graphicLines });
    var window = Object.freeze({ activeSpread: spread });

    var document = {};
    defineProperty(document, 'isValid', { value: true, enumerable: true });
    defineProperty(document, 'viewPreferences', { value: viewPreferences, enumerable: true });
    defineProperty(document, 'swatches', { value: swatches, enumerable: true });
    return { document: Object.freeze(document), window: window };
}

// ---- app -------------------------------------------------------------------------

var scriptArgs = Object.freeze({
    setValue: function (key, value) {
        if (typeof key !== 'string') throw new Error("Invalid value for parameter 'name' of method 'setValue'. Expected String, but received " + describe(key) + '.');
        if (typeof value !== 'string') throw new Error("Invalid value for parameter 'value' of method 'setValue'. Expected String, but received " + describe(value) + '.');
        state.args[key] = value;
    },
    getValue: function (key) {
        var k = String(key);
        return k in state.args ? state.args[k] : '';
    },
    isDefined: function (key) { return String(key) in state.args; }
});

var app = {};
defineProperty(app, 'activate', { value: function () {}, enumerable: true });
defineProperty(app, 'scriptArgs', { value: scriptArgs, enumerable: true });
defineProperty(app, 'activeDocument', {
    enumerable: true,
    get: function () { if (!state.doc) throw noDocument(); return state.document.document; },
    set: readOnly('activeDocument')
});
defineProperty(app, 'activeWindow', {
    enumerable: true,
    get: function () { if (!state.doc) throw noDocument(); return state.document.window; },
    set: readOnly('activeWindow')
});
defineProperty(app, 'selection', {
    enumerable: true,
    get: function () { return state.doc ? state.doc.selection.map(pageItem) : []; },
    set: readOnly('selection')
});
defineProperty(app, 'documents', {
    enumerable: true,
    value: Object.freeze({ get length() { return state.doc ? 1 : 0; } })
});
Object.freeze(app);

defineProperty(global, 'app', { value: app });
defineProperty(global, 'MeasurementUnits', { value: MeasurementUnits });
defineProperty(global, 'UnitValue', { value: UnitValue });

// ---- fresh global scope per script ----------------------------------------------

// The global object as the object model left it: its own names, and the
// values of those a script can replace. Most scripts only read globals, so the
// check after each script compares against this first and repairs only when
// something differs.
var baseline = Object.create(null);
var baselineNames = ownNames(global);
var replaceable = [], replaceableValues = [];
baselineNames.forEach(function (n) {
    var d = Object.getOwnPropertyDescriptor(global, n);
    baseline[n] = global[n];
    if (d.writable || d.configurable || d.set) { replaceable.push(n); replaceableValues.push(global[n]); }
});
// The names after the last repair, in order: the baseline's, plus leftovers
// that could not be removed (a global made non-configurable stays for good).
var namesAfterRepair = baselineNames;

function globalsUntouched() {
    var i, names = ownNames(global);
    if (names.length !== namesAfterRepair.length) return false;
    for (i = 0; i < names.length; i++) if (names[i] !== namesAfterRepair[i]) return false;
    for (i = 0; i < replaceable.length; i++) if (global[replaceable[i]] !== replaceableValues[i]) return false;
    return true;
}

function resetGlobals() {
    if (globalsUntouched()) return;
    var i, n, names = ownNames(global);
    for (i = 0; i < names.length; i++) {
        n = names[i];
        if (!(n in baseline)) {
            try { delete global[n]; } catch (e) { /* a non-configurable leftover stays */ }
        }
    }
    for (i = 0; i < baselineNames.length; i++) {
        n = baselineNames[i];
        if (!sameValue(global[n], baseline[n])) {
            try {
                defineProperty(global, n, { value: baseline[n], writable: true, configurable: true, enumerable: false });
            } catch (e) { /* not restorable */ }
        }
    }
    namesAfterRepair = ownNames(global);
}

function errorText(e) {
    var text;
    try { text = String(e); } catch (inner) { text = 'Error'; }
    if (e && typeof e.lineNumber === 'number' && e.lineNumber > 0) text += ' (line ' + e.lineNumber + ')';
    return text;
}

// ---- the document's files ---------------------------------------------------------

function numbers(v, count, fallback) {
    if (!isArray(v) || v.length !== count) return fallback;
    for (var i = 0; i < count; i++) if (typeof v[i] !== 'number' || !isFinite(v[i])) return fallback;
    return v.slice();
}

function load(json) {
    var problems = [];
    var d = jsonParse(json);
    state.changed = false;
    if (!d || typeof d !== 'object') { state.doc = null; state.document = null; return problems; }
    var units = d.viewUnits;
    if (!(units in UNIT_OF_ENUM)) {
        problems.push('viewUnits ' + describe(units) + ' is not POINTS, MILLIMETERS or INCHES; using POINTS');
        units = 'POINTS';
    }
    var page = numbers(d.page, 4, null);
    if (!page) { problems.push('page must be four numbers; using A4'); page = [0, 0, 841.89, 595.28]; }
    var items = (isArray(d.items) ? d.items : []).map(function (it, i) {
        var bounds = numbers(it && it.bounds, 4, null);
        if (!bounds) { problems.push('item ' + i + ': bounds must be four numbers'); bounds = [0, 0, 0, 0]; }
        return { bounds: bounds, kind: it && typeof it.kind === 'string' ? it.kind : undefined,
                 isItem: true, json: null, svg: null };
    });
    var selection = (isArray(d.selection) ? d.selection : []).filter(function (i) {
        var ok = typeof i === 'number' && i % 1 === 0 && i >= 0 && i < items.length;
        if (!ok) problems.push('selection entry ' + describe(i) + ' names no item');
        return ok;
    });
    var lines = (isArray(d.graphicLines) ? d.graphicLines : []).map(function (l) {
        return { bounds: numbers(l && l.bounds, 4, [0, 0, 0, 0]),
                 strokeWeight: typeof (l && l.strokeWeight) === 'number' ? l.strokeWeight : 1,
                 strokeColor: typeof (l && l.strokeColor) === 'string' ? l.strokeColor : 'Black',
                 json: null, svg: null };
    });
    var swatches = (isArray(d.swatches) ? d.swatches : []).map(String);
    state.doc = {
        page: page, h: units, v: units, swatches: swatches,
        items: items, selection: selection, lines: lines,
        // texts of the parts that no script can change
        pageJson: jsonText(page), swatchesJson: jsonText(swatches), selectionJson: jsonText(selection),
        pageSvg: svgRect(page, 'fill="#ffffff" stroke="#000000" stroke-width="0.5"'),
        selected: items.map(function (item, i) { return selection.indexOf(i) >= 0; }),
        jsonHead: null, svgHead: null, svgHeadExtent: null
    };
    forgetJoinedLines();
    state.document = makeDocumentObject();
    return problems;
}

function itemJson(item) {
    if (item.json === null)
        item.json = jsonText(item.kind === undefined ? { bounds: item.bounds } : { bounds: item.bounds, kind: item.kind });
    return item.json;
}

var colourJson = Object.create(null), colourCss = Object.create(null);

// What JSON.stringify gives for a line, put together by hand: its numbers are
// finite, so they read the same either way, and the colour names are few.
function lineJson(line) {
    if (line.json === null) {
        var b = line.bounds;
        line.json = '{"bounds":[' + b[0] + ',' + b[1] + ',' + b[2] + ',' + b[3] + '],"strokeWeight":' +
                    line.strokeWeight + ',"strokeColor":' + cached(colourJson, line.strokeColor, jsonText) + '}';
    }
    return line.json;
}

function cached(table, key, make) {
    var v = table[key];
    if (v === undefined) v = table[key] = make(key);
    return v;
}

// One entry of a JSON list as the files lay it out, the i-th of its list.
function listEntry(i, text) { return (i ? ',\n    ' : '\n    ') + text; }

function forgetJoinedLines() {
    var d = state.doc;
    if (!d) return;
    for (var i = 0; i < d.joinedCount; i++) d.lines[i].joined = false;
    d.joinedCount = 0;
    d.joinedJson = '';
    d.joinedSvg = '';
    d.joinedExtent = null;  // top, left, bottom, right of the joined lines
}

function joinNewLines() {
    var d = state.doc;
    for (var i = d.joinedCount; i < d.lines.length; i++) {
        var line = d.lines[i];
        d.joinedJson += listEntry(i, lineJson(line));
        d.joinedSvg += lineSvg(line);
        d.joinedExtent = grown(d.joinedExtent, line.bounds);
        line.joined = true;
    }
    d.joinedCount = d.lines.length;
}

// The extent [top, left, bottom, right] grown to take in bounds; a new array.
function grown(extent, b) {
    if (extent === null) extent = [b[0], b[1], b[0], b[1]];
    return [Math.min(extent[0], b[0], b[2]), Math.min(extent[1], b[1], b[3]),
            Math.max(extent[2], b[0], b[2]), Math.max(extent[3], b[1], b[3])];
}

function documentJson() {
    var d = state.doc, i;
    if (!d) return 'null\n';
    if (d.jsonHead === null) {
        // Unit names are identifiers; they need no escaping.
        var units = d.h === d.v ? '"' + d.h + '"' : '{"horizontal":"' + d.h + '","vertical":"' + d.v + '"}';
        var items = '';
        for (i = 0; i < d.items.length; i++) items += listEntry(i, itemJson(d.items[i]));
        d.jsonHead = '{\n  "page": ' + d.pageJson +
                     ',\n  "viewUnits": ' + units +
                     ',\n  "swatches": ' + d.swatchesJson +
                     ',\n  "items": ' + (items ? '[' + items + '\n  ]' : '[]') +
                     ',\n  "selection": ' + d.selectionJson +
                     ',\n  "graphicLines": ';
    }
    return d.jsonHead + (d.joinedJson ? '[' + d.joinedJson + '\n  ]\n}\n' : '[]\n}\n');
}

// What a swatch looks like on screen.
function swatchCss(name) {
    if (name === 'None') return 'none';
    if (name === 'Paper') return '#ffffff';
    var m = /^C=(\d+(?:\.\d+)?) M=(\d+(?:\.\d+)?) Y=(\d+(?:\.\d+)?) K=(\d+(?:\.\d+)?)$/.exec(name);
    if (m) {
        var k = 1 - Math.min(+m[4], 100) / 100;
        var channel = function (c) { return Math.round(255 * (1 - Math.min(+c, 100) / 100) * k); };
        return 'rgb(' + channel(m[1]) + ',' + channel(m[2]) + ',' + channel(m[3]) + ')';
    }
    return '#000000';  // Black, Registration and spot colours
}

function round(v) { return Math.round(v * 1000) / 1000; }

function svgRect(b, attributes) {
    var top = Math.min(b[0], b[2]), left = Math.min(b[1], b[3]);
    return '<rect x="' + round(left) + '" y="' + round(top) + '" width="' + round(Math.abs(b[3] - b[1])) +
           '" height="' + round(Math.abs(b[2] - b[0])) + '" ' + attributes + '/>\n';
}

function itemSvg(item, selected) {
    if (item.svg === null) {
        var dash = item.kind === 'text' ? ' stroke-dasharray="4 2"' : '';
        item.svg = svgRect(item.bounds, selected
            ? 'fill="#cfe0ff" stroke="#1a5fd0" stroke-width="1.5"' + dash
            : 'fill="#eeeeee" stroke="#8a8a8a" stroke-width="0.75"' + dash);
    }
    return item.svg;
}

// Hairlines are drawn at least half a point wide so that they stay visible.
function lineSvg(line) {
    if (line.svg === null) {
        var b = line.bounds;
        line.svg = '<line x1="' + round(b[1]) + '" y1="' + round(b[0]) + '" x2="' + round(b[3]) + '" y2="' +
                   round(b[2]) + '" stroke="' + cached(colourCss, line.strokeColor, swatchCss) + '" stroke-width="' +
                   round(Math.max(line.strokeWeight, 0.5)) + '"/>\n';
    }
    return line.svg;
}

// The texts of document.json and document.svg.
function documentFiles() {
    if (state.doc) joinNewLines();
    return [documentJson(), documentSvg()];
}

function documentSvg() {
    var d = state.doc, i;
    if (!d) {
        return '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100" viewBox="0 0 400 100">\n' +
               '<rect width="400" height="100" fill="#9a9a9a"/>\n</svg>\n';
    }
    if (d.svgHead === null) {
        d.itemsExtent = d.page;
        for (i = 0; i < d.items.length; i++) d.itemsExtent = grown(d.itemsExtent, d.items[i].bounds);
    }
    // Everything drawn, in points: top, left, bottom, right.
    var extent = d.joinedExtent === null ? d.itemsExtent : grown(d.itemsExtent, d.joinedExtent);
    var last = d.svgHeadExtent;
    if (d.svgHead === null || last[0] !== extent[0] || last[1] !== extent[1] || last[2] !== extent[2] ||
        last[3] !== extent[3]) {
        var margin = 36;
        var x0 = round(extent[1] - margin), y0 = round(extent[0] - margin);
        var w = round(extent[3] - extent[1] + 2 * margin), h = round(extent[2] - extent[0] + 2 * margin);
        var out = '<svg xmlns="http://www.w3.org/2000/svg" width="' + round(w * 2) + '" height="' + round(h * 2) +
                  '" viewBox="' + x0 + ' ' + y0 + ' ' + w + ' ' + h + '">\n' +
                  '<rect x="' + x0 + '" y="' + y0 + '" width="' + w + '" height="' + h + '" fill="#9a9a9a"/>\n' +
                  d.pageSvg;
        for (i = 0; i < d.items.length; i++) out += itemSvg(d.items[i], d.selected[i]);
        d.svgHead = out;
        d.svgHeadExtent = extent;
    }
    return d.svgHead + d.joinedSvg + '</svg>\n';
}

return {
    load: load,
    run: function (evaluate, source) {
        var answer;
        try {
            var v = evaluate(source);
            answer = [true, v === undefined ? '' : String(v)];
        } catch (e) {
            answer = [false, errorText(e)];
        }
        resetGlobals();
        answer.push(state.changed);
        state.changed = false;
        return answer;
    },
    documentFiles: documentFiles
};
})(this)
