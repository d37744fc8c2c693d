/*
 * Runs one statement text through three parsers made by the same factory: one with an error
 * handler, one without, and one that reads back the written text. Check works in a fixed order.
 * The handled read must throw nothing and stay within a CPU time bound. The plain read may throw
 * only EVXParserError, exactly when the handler reported, and with the same message. An accepted
 * text must be written identically by both readers, read back, and written again unchanged. Any
 * broken invariant prints the statement and the details to stderr and aborts.
 */
#include "fuzz/fuzzcheck.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace Vexar::Fuzz {

namespace {

// The detail section is printed only when Detail is not empty; the abort makes every broken
// invariant end the process at once.
[[noreturn]] void Broken(const char* What, const std::string& Text,
                         const std::string& Detail = std::string()) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n--- statement (%zu bytes):\n%s\n", What,
               Text.size(), Text.c_str());
  if (!Detail.empty())
    std::fprintf(stderr, "--- detail:\n%s\n", Detail.c_str());
  std::abort();
}

// CPU time allowed for one call on a text of Size bytes: generous enough
// for a sanitized build on a busy machine, far below what a quadratic walk
// over a few kilobytes costs.
double TimeBound(size_t Size) {
  // Example: a text of 4000 bytes is allowed 0.25 + 0.2 = 0.45 seconds.
  return 0.25 + 50e-6 * static_cast<double>(Size);
}

class TCpuTimer {
 public:
  TCpuTimer() : FStart(std::clock()) {}
  // std::clock counts processor time used by the process, so time spent waiting does not count
  // against the bound.
  double Seconds() const { return double(std::clock() - FStart) / CLOCKS_PER_SEC; }

 private:
  std::clock_t FStart;
};

void CheckTime(const TCpuTimer& Timer, const char* What, const std::string& Text, size_t Size) {
  const double Spent = Timer.Seconds();
  if (Spent > TimeBound(Size))
    Broken(What, Text, "CPU seconds: " + std::to_string(Spent));
}

}  // namespace

TChecker::TChecker(const TParserFactory& Make)
    : FHandled(Make()), FPlain(Make()), FAgain(Make()), FReports(std::make_unique<TReports>()) {
  // The lambda captures the heap-held reports, not the checker, so the pointer does not depend on
  // where the checker itself lives.
  FHandled->OnParserError = [R = FReports.get()](TVXSelectParser*, const std::string& Msg,
                                                 const std::string&, int, int) {
    R->Reported = true;
    // Each message ends with a line break, which is why the exception's message is later compared
    // with one appended.
    R->Messages += Msg + "\n";
  };
}

void TChecker::Check(const std::string& Text) {
  // 1. With the handler set nothing may leave SetExpression.
  TVXSelectParser* Handled = FHandled.get();
  bool& Reported = FReports->Reported;
  std::string& Reports = FReports->Messages;
  // The same handler and reports serve every call of Check, so they are reset before each run.
  Reported = false;
  Reports.clear();
  {
    TCpuTimer Timer;
    try {
      Handled->SetExpression(Text);
    } catch (const std::exception& E) {
      Broken("exception left SetExpression with OnParserError set", Text, E.what());
    } catch (...) {
      Broken("unknown exception left SetExpression with OnParserError set", Text);
    }
    // Reading is bounded by the input size alone.
    CheckTime(Timer, "reading took too long", Text, Text.size());
  }

  // 2. Without it, only EVXParserError leaves, and exactly when step 1
  // reported an error.
  TVXSelectParser* Plain = FPlain.get();
  bool Raised = false;
  std::string Raise;
  try {
    Plain->SetExpression(Text);
  } catch (const EVXParserError& E) {
    Raised = true;
    Raise = E.Message();
  } catch (const std::exception& E) {
    Broken("an exception other than EVXParserError left SetExpression", Text, E.what());
  } catch (...) {
    Broken("unknown exception left SetExpression", Text);
  }
  // Reported comes from the handled parser, Raised from the plain one; both read the same text.
  if (Raised != Reported)
    Broken("the handler and the exception disagree on an error", Text,
           "handler: " + Reports + "exception: " + Raise);
  // Two handler messages can never equal one exception message plus a line break, so this also
  // demands a single report per error.
  if (Raised && Reports != Raise + "\n")
    Broken("the handler and the exception report different errors", Text,
           "handler: " + Reports + "exception: " + Raise);
  // The handled parser's model is written here, since it kept what was read before the error; a
  // rejected text has no written form to compare, so the check ends.
  if (Raised) {
    // What was read before the error is still a model that can be written.
    try {
      (void)Handled->GetExpression();
    } catch (const std::exception& E) {
      Broken("writing the model left by an error raised", Text, E.what());
    }
    return;
  }

  // 3. Accepted: write, read back, write again.
  std::string First;
  {
    TCpuTimer Timer;
    try {
      First = Plain->GetExpression();
    } catch (const std::exception& E) {
      Broken("writing an accepted statement raised", Text, E.what());
    }
    // Writing is bounded by input plus output size, so a long written form gets a larger
    // allowance.
    CheckTime(Timer, "writing took too long", Text, Text.size() + First.size());
  }
  // Both parsers accepted the same text, so their models must write the same statement.
  if (Handled->GetExpression() != First)
    Broken("two readings of one text are written differently", Text, First);
  TVXSelectParser* Again = FAgain.get();
  try {
    // A third parser reads the written text, so neither model already compared is overwritten.
    Again->SetExpression(First);
  } catch (const std::exception& E) {
    Broken("the written statement does not read back", Text, First + "\n--- error: " + E.what());
  }
  std::string Second;
  try {
    Second = Again->GetExpression();
  } catch (const std::exception& E) {
    Broken("writing the statement read back raised", Text, E.what());
  }
  // The written form must be a fixed point: reading it and writing it again yields the same text.
  if (Second != First)
    Broken("writing is not idempotent", Text, "first:\n" + First + "\nsecond:\n" + Second);
}

}  // namespace Vexar::Fuzz
