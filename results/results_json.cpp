#include "results/results_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace korvel {

namespace {

using json = nlohmann::ordered_json;

const char* kindName(MemberExtreme::Kind k) {
    switch (k) {
        case MemberExtreme::Kind::MomentExtreme:
            return "momentExtreme";
        case MemberExtreme::Kind::BeforePointLoad:
            return "beforePointLoad";
        case MemberExtreme::Kind::AfterPointLoad:
            return "afterPointLoad";
    }
    return "";
}

json nodesJson(const FrameResults& r) {
    json out = json::array();
    for (std::size_t i = 0; i < r.model.nodes.size(); ++i) {
        const ModelNode& n = r.model.nodes[i];
        json node = {{"node", i + 1}, {"x", n.x}, {"y", n.y}};
        if (r.computed) {
            node["ux"] = r.nodes[i].ux;
            node["uy"] = r.nodes[i].uy;
            node["rz"] = r.nodes[i].rz;
        }
        out.push_back(std::move(node));
    }
    return out;
}

json stationsJson(const MemberLine& line) {
    json out = json::array();
    const double L = line.length();
    for (int k = 0; k < kJsonStations; ++k) {
        const double x = k * L / (kJsonStations - 1);
        const SectionValues v = line.at(x, Side::After);
        out.push_back({{"x", x}, {"N", v.N}, {"V", v.V}, {"M", v.M}, {"ux", v.ux}, {"uy", v.uy}});
    }
    return out;
}

json extremesJson(const MemberResult& m) {
    json out = json::array();
    for (const MemberExtreme& e : m.extremes) {
        out.push_back({{"kind", kindName(e.kind)},
                       {"x", e.x},
                       {"N", e.values.N},
                       {"V", e.values.V},
                       {"M", e.values.M}});
    }
    return out;
}

json memberJson(const MemberResult& m) {
    return {{"element", m.element},
            {"start", m.start},
            {"end", m.end},
            {"length", m.line.length()},
            {"stations", stationsJson(m.line)},
            {"extremes", extremesJson(m)}};
}

json modelMemberJson(const FrameModel& model, const ModelMember& m) {
    const ModelNode &a = *model.node(m.start), &b = *model.node(m.end);
    return {{"element", m.element},
            {"start", m.start},
            {"end", m.end},
            {"length", std::hypot(b.x - a.x, b.y - a.y)}};
}

// The members array, written one member at a time: a large frame never
// holds the whole document as JSON values at once.
void appendMembers(std::string& text, const FrameResults& r) {
    text += '[';
    const std::size_t n = r.computed ? r.members.size() : r.model.members.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += ',';
        text += r.computed ? memberJson(r.members[i]).dump()
                           : modelMemberJson(r.model, r.model.members[i]).dump();
    }
    text += ']';
}

json reactionsJson(const FrameResults& r) {
    static const char* const kDirections[] = {"", "X", "Y", "R"};
    json out = json::array();
    for (const Reaction& q : r.reactions) {
        out.push_back(
            {{"node", q.node}, {"direction", kDirections[q.direction]}, {"value", q.value}});
    }
    return out;
}

}  // namespace

std::string resultsJson(const FrameResults& r) {
    std::string text = "{\"loadCases\":" + json(r.loadCases).dump();
    text += ",\"nodes\":" + nodesJson(r).dump();
    text += ",\"members\":";
    appendMembers(text, r);
    if (r.computed) {
        text += ",\"reactions\":" + reactionsJson(r).dump();
        const Equilibrium& e = r.equilibrium;
        const json eq = {{"Fx", e.Fx}, {"Fy", e.Fy}, {"M", e.M}, {"relative", e.relative}};
        text += ",\"equilibrium\":" + eq.dump();
    }
    text += "}\n";
    return text;
}

}  // namespace korvel
