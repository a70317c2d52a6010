#include "cli/winding_json.h"

namespace {

using namespace winding;

void number(JsonWriter &json, std::string_view key, double value)
{
    json.key(key).number(value);
}

void number(JsonWriter &json, std::string_view key, const std::optional<double> &value)
{
    json.key(key);
    if (value)
        json.number(*value);
    else
        json.null();
}

void whole(JsonWriter &json, std::string_view key, long long value)
{
    json.key(key).value(value);
}

void flag(JsonWriter &json, std::string_view key, bool value)
{
    json.key(key).boolean(value);
}

void name(JsonWriter &json, std::string_view key, std::string_view value)
{
    json.key(key).value(value);
}

template <typename Enum, typename Namer>
void nameOrNull(JsonWriter &json, std::string_view key, const std::optional<Enum> &value, Namer namer)
{
    json.key(key);
    if (value)
        json.value(namer(*value));
    else
        json.null();
}

void writeSections(JsonWriter &json, std::string_view key, const std::optional<std::vector<SectionResult>> &sections)
{
    json.key(key);
    if (!sections) {
        json.null();
        return;
    }
    json.beginArray();
    for (const SectionResult &s : *sections) {
        json.item().beginObject();
        name(json, "winding", roleName(s.winding));
        whole(json, "turns", s.turns);
        number(json, "share", s.share);
        number(json, "areaShare", s.areaShare);
        number(json, "wire", s.wire);
        number(json, "wireOuter", s.wireOuter);
        flag(json, "offTable", s.offTable);
        whole(json, "turnsPerLayer", s.turnsPerLayer);
        whole(json, "layers", s.layers);
        number(json, "build", s.build);
        number(json, "mlt", s.mlt);
        flag(json, "partialLayer", s.partialLayer);
        nameOrNull(json, "commonEnd", s.commonEnd, commonEndName);
        json.endObject();
    }
    json.endArray();
}

void writeScheme(JsonWriter &json, const SchemeResult &scheme)
{
    json.key("scheme").beginObject();
    whole(json, "n", scheme.n);
    flag(json, "auto", scheme.automatic);
    flag(json, "valid", scheme.valid);
    nameOrNull(json, "reason", scheme.reason, schemeReasonName);
    json.key("order");
    if (scheme.order) {
        json.beginArray();
        for (Role role : *scheme.order)
            json.item().value(roleName(role));
        json.endArray();
    } else {
        json.null();
    }
    writeSections(json, "sections", scheme.sections);
    writeSections(json, "sections2", scheme.sections2);
    json.endObject();
}

void writeCandidates(JsonWriter &json, const std::vector<CandidateResult> &candidates)
{
    json.key("candidates").beginArray();
    for (const CandidateResult &c : candidates) {
        json.item().beginObject();
        whole(json, "n", c.n);
        flag(json, "valid", c.valid);
        nameOrNull(json, "reason", c.reason, schemeReasonName);
        number(json, "build", c.build);
        number(json, "buildRatio", c.buildRatio);
        name(json, "buildVerdict", buildVerdictName(c.buildVerdict));
        number(json, "LsPredicted", c.lsPredicted);
        number(json, "C", c.c);
        json.endObject();
    }
    json.endArray();
}

void writeResults(JsonWriter &json, const WindingResult &r)
{
    json.key("capacitance");
    if (const auto &c = r.capacitance) {
        json.beginObject();
        number(json, "primarySelf", c->primarySelf);
        number(json, "secondarySelf", c->secondarySelf);
        number(json, "interwinding", c->interwinding);
        number(json, "primaryToCore", c->primaryToCore);
        number(json, "external", c->external);
        number(json, "total", c->total);
        json.endObject();
    } else {
        json.null();
    }
    number(json, "L1Predicted", r.l1Predicted);
    number(json, "muEff", r.muEff);

    json.key("primary");
    if (const auto &p = r.primary) {
        json.beginObject();
        whole(json, "turns", p->turns);
        number(json, "wire", p->wire);
        number(json, "wireOuter", p->wireOuter);
        flag(json, "offTable", p->offTable);
        number(json, "length", p->length);
        number(json, "R20", p->r20);
        number(json, "R", p->r);
        json.endObject();
    } else {
        json.null();
    }
    json.key("secondary");
    if (const auto &s = r.secondary) {
        json.beginObject();
        whole(json, "turns", s->turns);
        number(json, "R20", s->r20);
        number(json, "R", s->r);
        json.key("sections").beginArray();
        for (const SecondarySectionResult &part : s->sections) {
            json.item().beginObject();
            number(json, "wire", part.wire);
            number(json, "wireOuter", part.wireOuter);
            flag(json, "offTable", part.offTable);
            number(json, "mlt", part.mlt);
            number(json, "R20", part.r20);
            json.endObject();
        }
        json.endArray().endObject();
    } else {
        json.null();
    }
    json.key("copper");
    writeCopperJson(json, r.copper);
    const FluxResult &f = r.flux;
    json.key("flux").beginObject();
    name(json, "steel", steelKey(f.steel));
    number(json, "stacking", f.stacking);
    number(json, "Uaa", f.uaa);
    number(json, "Bpeak", f.bPeak);
    number(json, "Blimit", f.bLimit);
    name(json, "fluxVerdict", fluxVerdictName(f.fluxVerdict));
    number(json, "mismatch", f.mismatch);
    number(json, "Bdc", f.bDc);
    number(json, "BpeakPlusDc", f.bPeakPlusDc);
    json.endObject();

    json.key("response");
    writeResponseJson(json, r.response);
    const AdvisorMargin &a = r.advisor;
    json.key("advisor").beginObject();
    number(json, "margin", a.margin);
    json.key("n");
    if (a.n)
        json.value(static_cast<long long>(*a.n));
    else
        json.null();
    name(json, "limitedBy", limitedByName(a.limitedBy));
    nameOrNull(json, "group", a.group, advisorGroupName);
    flag(json, "excluded", a.excluded);
    nameOrNull(json, "excludedReason", a.excludedReason, excludedReasonName);
    json.endObject();
}

void writeCurve(JsonWriter &json, std::string_view key, const CurveResult &c)
{
    json.key(key).beginObject();
    number(json, "Rs", c.rs);
    number(json, "R1", c.r1);
    number(json, "Ls", c.ls);
    flag(json, "passband", c.curve.passband);
    number(json, "fL3", c.curve.fL3);
    number(json, "fH3", c.curve.fH3);
    number(json, "fL1", c.curve.fL1);
    number(json, "fH1", c.curve.fH1);
    number(json, "peakDb", c.curve.peakDb);
    number(json, "peakHz", c.curve.peakHz);
    number(json, "insertionLossDb", c.curve.insertionLossDb);
    name(json, "verdict", bandVerdictName(c.curve.verdict));
    if (c.arm)
        name(json, "arm", armName(*c.arm));
    json.endObject();
}

void writePlace(JsonWriter &json, const std::optional<TapPlace> &place)
{
    const std::string_view keys[] = {"coil", "section", "layer", "layerTurn", "midLayer"};
    if (!place) {
        for (std::string_view key : keys)
            json.key(key).null();
        return;
    }
    whole(json, "coil", place->coil);
    whole(json, "section", place->section);
    whole(json, "layer", place->layer);
    whole(json, "layerTurn", place->layerTurn);
    flag(json, "midLayer", place->midLayer);
}

void writeUlTaps(JsonWriter &json, const std::optional<std::vector<UlTapResult>> &taps)
{
    json.key("ulTaps");
    if (!taps) {
        json.null();
        return;
    }
    json.beginArray();
    for (const UlTapResult &t : *taps) {
        json.item().beginObject();
        name(json, "half", t.half == Arm::A ? "A" : "B");
        whole(json, "halfTurns", t.halfTurns);
        whole(json, "fromCentre", t.fromCentre);
        number(json, "fraction", t.fraction);
        whole(json, "turn", t.turn);
        writePlace(json, t.place);
        json.key("nearestEnd");
        if (t.nearestEnd) {
            const LayerEnd &e = *t.nearestEnd;
            json.beginObject();
            whole(json, "turn", e.turn);
            whole(json, "fromCentre", e.fromCentre);
            number(json, "fraction", e.fraction);
            writePlace(json, e.place);
            json.endObject();
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray();
}

void writeSecondaryTaps(JsonWriter &json, const std::optional<std::vector<SecondaryTapResult>> &taps)
{
    json.key("taps");
    if (!taps) {
        json.null();
        return;
    }
    json.beginArray();
    for (const SecondaryTapResult &t : *taps) {
        json.item().beginObject();
        number(json, "Rn", t.rn);
        whole(json, "turns", t.turns);
        number(json, "Raa", t.raa);
        flag(json, "design", t.design);
        json.key("outlets");
        if (t.outlets) {
            json.beginArray();
            for (const TapOutlet &o : *t.outlets) {
                json.item().beginObject();
                writePlace(json, o.place);
                number(json, "wire", o.wire);
                number(json, "wireOuter", o.wireOuter);
                flag(json, "offTable", o.offTable);
                json.endObject();
            }
            json.endArray();
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray();
}

} // namespace

void writeResponseJson(JsonWriter &json, const std::optional<ResponseResult> &response)
{
    if (!response) {
        json.null();
        return;
    }
    json.beginObject();
    number(json, "Ri", response->ri);
    number(json, "RL", response->rl);
    writeCurve(json, "classA", response->classA);
    if (response->classB)
        writeCurve(json, "classB", *response->classB);
    else
        json.key("classB").null();
    name(json, "bandVerdict", bandVerdictName(response->bandVerdict));
    json.endObject();
}

void writeCopperJson(JsonWriter &json, const std::optional<CopperResult> &copper)
{
    if (!copper) {
        json.null();
        return;
    }
    const CopperResult &c = *copper;
    json.beginObject();
    name(json, "class", ampClassName(c.ampClass));
    number(json, "temperature", c.temperature);
    number(json, "Iaa", c.iaa);
    number(json, "I2", c.i2);
    number(json, "primaryLoss", c.primaryLoss);
    number(json, "secondaryLoss", c.secondaryLoss);
    number(json, "idleLoss", c.idleLoss);
    number(json, "total", c.total);
    number(json, "signalLoss", c.signalLoss);
    number(json, "efficiencyPredicted", c.efficiencyPredicted);
    number(json, "efficiencyTyped", c.efficiencyTyped);
    json.endObject();
}

void writeWindingJson(JsonWriter &json, const std::optional<WindingResult> &result)
{
    if (!result) {
        json.null();
        return;
    }
    const WindingResult &r = *result;
    json.beginObject();
    name(json, "kind", r.kind == CoreType::ShShaped ? "Ш" : "Г/П");
    whole(json, "grade", r.grade);
    writeScheme(json, r.scheme);
    writeCandidates(json, r.candidates);
    number(json, "windingWidth", r.windingWidth);
    number(json, "available", r.available);
    number(json, "build", r.build);
    number(json, "buildRatio", r.buildRatio);
    name(json, "buildVerdict", buildVerdictName(r.buildVerdict));
    number(json, "peakVoltage", r.peakVoltage);
    number(json, "testVoltage", r.testVoltage);
    whole(json, "sheets", r.sheets);
    number(json, "interfaceInsulation", r.interfaceInsulation);
    number(json, "outerWrap", r.outerWrap);
    number(json, "LsPredicted", r.lsPredicted);
    number(json, "LsRequired", r.lsRequired);
    nameOrNull(json, "LsVerdict", r.lsVerdict, lsVerdictName);
    writeResults(json, r);
    writeUlTaps(json, r.ulTaps);
    writeSecondaryTaps(json, r.taps);
    json.endObject();
}
