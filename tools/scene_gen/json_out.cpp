/*
 * Turns a Json tree into text that is compact where it fits and indented where it does not. dump
 * starts write at indent 0; write first renders a value through write_flat and keeps that if it is
 * short enough, otherwise it breaks the value over lines and recurses with one more space of
 * indent. Numbers and strings pass through number_text and quote in either form, so a value reads
 * the same in both layouts.
 */
#include "tools/scene_gen/json_out.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ps::gen {

namespace {

constexpr std::size_t kFlatWidth = 180;

std::string number_text(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  // Negative zero compares equal to 0, so a value such as -0.0004 is replaced by plain zero here.
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", r);
  std::string s = buf;
  // The three decimals guarantee a point that stops the trimming: 100.000 becomes "100." and then
  // "100", never "1".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

void quote(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') {
      // The cast matters where char is signed: bytes of UTF-8 text would be negative, pass as
      // control characters and be escaped.
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

// Keys are not checked for duplicates. The returned reference points into the member vector, so
// another set on the same object may invalidate it; push has the same limit for arrays.
Json& Json::set(std::string key, Json value) {
  auto* m = std::get_if<Members>(&v_);
  if (!m) throw std::logic_error("set on a JSON value that is not an object");
  return m->emplace_back(std::move(key), std::move(value)).second;
}

Json& Json::push(Json value) {
  auto* a = std::get_if<Items>(&v_);
  if (!a) throw std::logic_error("push on a JSON value that is not an array");
  return a->emplace_back(std::move(value));
}

// The first match wins. On a value that is not an object, std::get throws std::bad_variant_access
// rather than logic_error.
Json& Json::at(std::string_view key) {
  for (auto& [k, v] : std::get<Members>(v_))
    if (k == key) return v;
  throw std::logic_error("no member " + std::string(key));
}

std::string Json::dump() const {
  std::string out;
  write(out, 0);
  out += '\n';
  return out;
}

void Json::write_flat(std::string& out) const {
  if (std::holds_alternative<std::monostate>(v_)) {
    out += "null";
  } else if (auto* b = std::get_if<bool>(&v_)) {
    out += *b ? "true" : "false";
  } else if (auto* n = std::get_if<double>(&v_)) {
    out += number_text(*n);
  } else if (auto* s = std::get_if<std::string>(&v_)) {
    quote(out, *s);
  } else if (auto* a = std::get_if<Items>(&v_)) {
    out += '[';
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (i) out += ',';
      (*a)[i].write_flat(out);
    }
    out += ']';
  } else {
    auto& m = std::get<Members>(v_);
    out += '{';
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i) out += ',';
      quote(out, m[i].first);
      out += ':';
      m[i].second.write_flat(out);
    }
    out += '}';
  }
}

void Json::write(std::string& out, int indent) const {
  std::string flat;
  write_flat(flat);
  bool nested = std::holds_alternative<Items>(v_) || std::holds_alternative<Members>(v_);
  // Counts the indent but not a key before the value or a comma after it, so a line can run
  // slightly past the limit.
  if (!nested || flat.size() + static_cast<std::size_t>(indent) <= kFlatWidth) {
    out += flat;
    return;
  }
  std::string pad(static_cast<std::size_t>(indent) + 1, ' ');
  // The first item alone picks this layout; a container later in the list is written flat.
  if (auto* a = std::get_if<Items>(&v_); a && a->front().is_scalar()) {
    // Long lists of names or numbers: as many to a line as fit.
    out += "[\n" + pad;
    std::size_t line = pad.size();
    for (std::size_t i = 0; i < a->size(); ++i) {
      std::string item;
      (*a)[i].write_flat(item);
      if (i) {
        out += ',';
        // The extra 1 leaves room for the comma that may follow the item.
        if (line + item.size() + 1 > kFlatWidth) {
          out += "\n" + pad;
          line = pad.size();
        }
      }
      out += item;
      line += item.size() + 1;
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
    return;
  }
  if (auto* a = std::get_if<Items>(&v_)) {
    out += "[\n";
    for (std::size_t i = 0; i < a->size(); ++i) {
      out += pad;
      (*a)[i].write(out, indent + 1);
      out += i + 1 < a->size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    return;
  }
  auto& m = std::get<Members>(v_);
  out += "{\n";
  for (std::size_t i = 0; i < m.size(); ++i) {
    out += pad;
    quote(out, m[i].first);
    out += ": ";
    m[i].second.write(out, indent + 1);
    out += i + 1 < m.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
}

}  // namespace ps::gen
