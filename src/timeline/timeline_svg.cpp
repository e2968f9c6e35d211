/*
 * Writes a drawing out as the text of an SVG document. SvgOf goes through the shapes in their
 * painting order, turns each into one element and wraps neighbouring shapes of the same row in a
 * group. Places and sizes come from the shapes as they are; nothing is laid out here. Shape texts
 * and tooltips pass through Escaped, while attribute values are written unchanged.
 */
#include "timeline/timeline_svg.h"

#include <cstdio>

namespace zorvi::timeline {
namespace {

// Makes a text fit for the content of an element. UTF-8 characters pass through byte by byte,
// since the bytes replaced here never occur inside a longer one.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // Line breaks become spaces as well; a tab is kept. Without the cast, bytes from 0x80
            // up would be negative where char is signed, and would be blanked too.
            default:
                // Control characters are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                    out += ' ';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Color(Rgb color) {
    // Exactly enough for the hash sign, six digits and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

// The value goes in as it stands, so it must hold no quote, ampersand or less-than sign.
std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string Paint(const Shape& shape) {
    // The "none" has to be written out, because SVG fills a shape black by default, which would
    // turn a load curve into a black area.
    std::string paint = Attribute("fill", shape.filled ? Color(shape.fill) : "none");
    if (shape.stroked) {
        paint += Attribute("stroke", Color(shape.stroke));
        // A width of 1 is the SVG default and is left out.
        if (shape.strokeWidth != 1) {
            char width[16];
            std::snprintf(width, sizeof width, "%g", shape.strokeWidth);
            paint += Attribute("stroke-width", width);
        }
    }
    return paint;
}

std::string Element(const Shape& shape) {
    std::string head;
    const std::string role = shape.role.empty() ? "" : Attribute("class", shape.role);
    std::string body;
    switch (shape.kind) {
        case ShapeKind::Rect:
            head = "<rect" + role + Attribute("x", Number(shape.x)) +
                   Attribute("y", Number(shape.y)) + Attribute("width", Number(shape.width)) +
                   Attribute("height", Number(shape.height)) + Paint(shape);
            break;
        case ShapeKind::Line:
            // Reads two points without a check, so a line must come with both.
            head = "<line" + role + Attribute("x1", Number(shape.points[0].first)) +
                   Attribute("y1", Number(shape.points[0].second)) +
                   Attribute("x2", Number(shape.points[1].first)) +
                   Attribute("y2", Number(shape.points[1].second)) + Paint(shape);
            break;
        case ShapeKind::Polyline: {
            std::string points;
            for (const auto& [x, y] : shape.points) points += Number(x) + "," + Number(y) + " ";
            head = "<polyline" + role + Attribute("points", points) + Paint(shape);
            break;
        }
        case ShapeKind::Diamond: {
            const double half = shape.width / 2;
            // Starts at the top corner and goes by relative steps to the right, bottom and left
            // ones. A centre of (100, 67) and a width of 12 give "M100.0 61.0 l6.0 6.0 l-6.0 6.0
            // l-6.0 -6.0 z".
            head = "<path" + role +
                   Attribute("d", "M" + Number(shape.x) + " " + Number(shape.y - half) + " l" +
                                      Number(half) + " " + Number(half) + " l" + Number(-half) +
                                      " " + Number(half) + " l" + Number(-half) + " " +
                                      Number(-half) + " z") +
                   Paint(shape);
            break;
        }
        case ShapeKind::Text:
            head =
                "<text" + role + Attribute("x", Number(shape.x)) + Attribute("y", Number(shape.y));
            if (shape.centred) head += Attribute("text-anchor", "middle");
            if (shape.bold) head += Attribute("font-weight", "bold");
            // Black is what SVG uses for text anyway, so it is not written.
            if (!(shape.fill == Rgb{})) head += Attribute("fill", Color(shape.fill));
            body = Escaped(shape.text);
            break;
    }
    // A title child is what browsers show as the tooltip. It makes the body non-empty, so the
    // element then needs a closing tag.
    if (!shape.tooltip.empty()) body += "<title>" + Escaped(shape.tooltip) + "</title>";
    // Has to name the same element as the head built above, or the closing tag would not match.
    const char* tag = shape.kind == ShapeKind::Rect       ? "rect"
                      : shape.kind == ShapeKind::Line     ? "line"
                      : shape.kind == ShapeKind::Polyline ? "polyline"
                      : shape.kind == ShapeKind::Diamond  ? "path"
                                                          : "text";
    if (body.empty()) return head + "/>\n";
    return head + ">" + body + "</" + tag + ">\n";
}

}  // namespace

std::string SvgOf(const TimelineDrawing& drawing) {
    char fontSize[16];
    std::snprintf(fontSize, sizeof fontSize, "%g", drawing.fontSize);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
        Attribute("width", Number(drawing.width)) + Attribute("height", Number(drawing.height)) +
        Attribute("viewBox", "0 0 " + Number(drawing.width) + " " + Number(drawing.height)) +
        Attribute("font-family", "sans-serif") + Attribute("font-size", fontSize) + ">\n";
    int group = -1;
    for (const Shape& shape : drawing.shapes) {
        // A group lasts as long as neighbouring shapes share a row. DrawTimeline adds a row's
        // shapes one after another, so each id occurs once; a row taken up again later would
        // repeat it.
        if (shape.row != group) {
            if (group >= 0) svg += "</g>\n";
            group = shape.row;
            if (group >= 0) {
                svg += "<g class=\"entry\" id=\"entry-" + std::to_string(group) + "\">\n";
            }
        }
        svg += Element(shape);
    }
    // Needed when the drawing ends within a row, as it does when there are rows but no load
    // beneath.
    if (group >= 0) svg += "</g>\n";
    svg += "</svg>\n";
    return svg;
}

std::string TimelineSvg(const RunTimeline& timeline) { return SvgOf(DrawTimeline(timeline)); }

}  // namespace zorvi::timeline
