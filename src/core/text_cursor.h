// A bounded reading position in a text held in memory, for the pack
// directory, the font metrics and the save files: it never reads past the
// text's end.
#pragma once
#include <cctype>
#include <climits>
#include <cstddef>
#include <string>

class text_cursor {
 public:
  text_cursor(const char* text, size_t length) : p_(text), end_(text + length) {}
  explicit text_cursor(const std::string& text) : text_cursor(text.data(), text.size()) {}
  // Skips n characters; false when fewer are left.
  bool skip(size_t n) {
    if ((size_t)(end_ - p_) < n) return false;
    p_ += n;
    return true;
  }
  bool get(unsigned char& c) {
    if (p_ == end_) return false;
    c = (unsigned char)*p_++;
    return true;
  }
  // A decimal integer after optional white space, as %d reads it; values
  // beyond int saturate. Nothing is consumed when no number is there.
  bool integer(int& v) {
    const char* q = p_;
    while (q != end_ && std::isspace((unsigned char)*q)) q++;
    bool negative = false;
    if (q != end_ && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (q == end_ || !std::isdigit((unsigned char)*q)) return false;
    long long n = 0;
    for (; q != end_ && std::isdigit((unsigned char)*q); q++)
      if (n <= INT_MAX) n = n * 10 + (*q - '0');
    if (negative) n = -n;
    v = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
    p_ = q;
    return true;
  }
  // A word of non-blank characters after optional white space; its first
  // size - 1 characters go into out (NUL-terminated). Returns the word's full
  // length, 0 when the text has no more words.
  size_t word(char* out, size_t size) {
    while (p_ != end_ && std::isspace((unsigned char)*p_)) p_++;
    size_t n = 0;
    for (; p_ != end_ && !std::isspace((unsigned char)*p_); p_++, n++)
      if (n + 1 < size) out[n] = *p_;
    out[n + 1 < size ? n : size - 1] = '\0';
    return n;
  }
  // The next word whole; false when the text has no more words.
  bool word(std::string& out) {
    while (p_ != end_ && std::isspace((unsigned char)*p_)) p_++;
    const char* start = p_;
    while (p_ != end_ && !std::isspace((unsigned char)*p_)) p_++;
    out.assign(start, p_);
    return p_ != start;
  }
  // Whether only white space is left.
  bool at_end() {
    while (p_ != end_ && std::isspace((unsigned char)*p_)) p_++;
    return p_ == end_;
  }

 private:
  const char* p_;
  const char* end_;
};
