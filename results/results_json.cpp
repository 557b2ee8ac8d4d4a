/*
 * Serialises FrameResults as one JSON document appended into a single reserved string. Nodes come
 * from the model list, with displacements added when computed. Members are either full results
 * with stations and extremes, or, for an uncomputed model, the model members with their lengths.
 * Reactions and equilibrium appear only when computed. Each nested value is written straight after
 * its parent's key() call.
 */
#include "results/results_json.h"

#include <cmath>
#include <string_view>

#include "results/json_text.h"

namespace korvel {

namespace {

const char* kindName(MemberExtreme::Kind k) {
    switch (k) {
        case MemberExtreme::Kind::MomentExtreme:
            return "momentExtreme";
        case MemberExtreme::Kind::BeforePointLoad:
            return "beforePointLoad";
        case MemberExtreme::Kind::AfterPointLoad:
            return "afterPointLoad";
    }
    // Reached only for a value outside the three named kinds.
    return "";
}

// Appends the elements of an array, each written by `one(i)`.
template <class One>
void appendArray(std::string& out, std::size_t n, One one) {
    out += '[';
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += ',';
        one(i);
    }
    out += ']';
}

void appendNodes(std::string& out, const FrameResults& r) {
    // r.nodes is read at the same index i, relying on computeResults pushing one result per model
    // node in order.
    appendArray(out, r.model.nodes.size(), [&](std::size_t i) {
        const ModelNode& n = r.model.nodes[i];
        JsonObject node(out);
        node.integer("node", static_cast<long long>(i + 1)).number("x", n.x).number("y", n.y);
        if (r.computed) {
            node.number("ux", r.nodes[i].ux)
                .number("uy", r.nodes[i].uy)
                .number("rz", r.nodes[i].rz);
        }
        node.close();
    });
}

void appendStations(std::string& out, const MemberLine& line) {
    const double L = line.length();
    appendArray(out, kJsonStations, [&](std::size_t k) {
        // With L = 4 and k = 5, x = 5 * 4 / 20 = 1.0; k = 20 gives exactly L.
        const double x = static_cast<double>(k) * L / (kJsonStations - 1);
        // At a station on a point load the value just after the jump is written.
        const SectionValues v = line.at(x, Side::After);
        JsonObject(out)
            .number("x", x)
            .number("N", v.N)
            .number("V", v.V)
            .number("M", v.M)
            .number("ux", v.ux)
            .number("uy", v.uy)
            .close();
    });
}

void appendMember(std::string& out, const MemberResult& m) {
    JsonObject member(out);
    member.integer("element", m.element).integer("start", m.start).integer("end", m.end);
    // The stations array written next is the value of this key.
    member.number("length", m.line.length()).key("stations");
    appendStations(out, m.line);
    member.key("extremes");
    appendArray(out, m.extremes.size(), [&](std::size_t i) {
        const MemberExtreme& e = m.extremes[i];
        JsonObject(out)
            .text("kind", kindName(e.kind))
            .number("x", e.x)
            .number("N", e.values.N)
            .number("V", e.values.V)
            .number("M", e.values.M)
            .close();
    });
    member.close();
}

void appendModelMember(std::string& out, const FrameModel& model, const ModelMember& m) {
    // readMembers kept only members with both end nodes valid, so both lookups find a node.
    const ModelNode &a = *model.node(m.start), &b = *model.node(m.end);
    JsonObject(out)
        .integer("element", m.element)
        .integer("start", m.start)
        .integer("end", m.end)
        .number("length", std::hypot(b.x - a.x, b.y - a.y))
        .close();
}

void appendReactions(std::string& out, const FrameResults& r) {
    // Looked up by digit(q.direction).
    static const char* const kDirections[] = {"", "X", "Y", "R"};
    appendArray(out, r.reactions.size(), [&](std::size_t i) {
        const Reaction& q = r.reactions[i];
        JsonObject(out)
            .integer("node", q.node)
            .text("direction", kDirections[digit(q.direction)])
            .number("value", q.value)
            .close();
    });
}

}  // namespace

std::string resultsJson(const FrameResults& r) {
    // About the size of the text, so it is not copied as it grows: a node
    // takes up to ~130 bytes, a station ~150, a reaction ~60.
    std::string text;
    // E.g. 10 nodes, 3 reactions and 4 members reserve 256 + 1300 + 180 + 3550 * 4 = 15936 bytes.
    text.reserve(256 + 130 * r.model.nodes.size() + 60 * r.reactions.size() +
                 (kJsonStations * 150 + 400) * r.members.size());
    JsonObject doc(text);
    doc.integer("loadCases", r.loadCases).key("nodes");
    appendNodes(text, r);
    doc.key("members");
    // r.members is empty when not computed, so the model's members are listed instead.
    if (r.computed) {
        appendArray(text, r.members.size(),
                    [&](std::size_t i) { appendMember(text, r.members[i]); });
    } else {
        appendArray(text, r.model.members.size(),
                    [&](std::size_t i) { appendModelMember(text, r.model, r.model.members[i]); });
    }
    if (r.computed) {
        doc.key("reactions");
        appendReactions(text, r);
        const Equilibrium& e = r.equilibrium;
        doc.key("equilibrium");
        JsonObject(text)
            .number("Fx", e.Fx)
            .number("Fy", e.Fy)
            .number("M", e.M)
            .number("relative", e.relative)
            .close();
    }
    doc.close();
    // The document ends with a newline after its closing brace.
    text += '\n';
    return text;
}

}  // namespace korvel
