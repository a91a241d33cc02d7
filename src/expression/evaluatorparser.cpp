// The parser: recursive descent over the scanner's tokens, emitting stack-machine code as it goes.
// Constants are folded and an operand that is a lone constant or x is fused into its operator.

#include "expression/evaluatorcode.h"
#include "expression/scanner.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace {

using namespace quelvar::expr;
using namespace quelvar::expr::detail;

// maxArguments is how many comma-separated arguments call() accepts before it reports
// TooManyArguments at the next comma.
struct Function
{
    std::string_view name;
    Op op;
    int maxArguments;
};

// Names are in lower case and compared with token.name as the scanner gives it.
constexpr std::array kFunctions {
    Function { "abs", Op::Abs, 1 },
    Function { "atn", Op::Atn, 1 },
    Function { "cos", Op::Cos, 1 },
    Function { "exp", Op::Exp, 1 },
    Function { "fix", Op::Fix, 1 },
    Function { "int", Op::Int, 1 },
    Function { "log", Op::Log, 1 },
    Function { "sgn", Op::Sgn, 1 },
    Function { "sin", Op::Sin, 1 },
    Function { "sqr", Op::Sqr, 1 },
    Function { "tan", Op::Tan, 1 },
    Function { "round", Op::Round, 2 },
};

// Points into the static table, so the pointer stays valid. Null means the name is not a function.
const Function *findFunction(std::string_view name)
{
    const auto it
        = std::find_if(kFunctions.begin(), kFunctions.end(), [name](const Function &f) { return f.name == name; });
    return it == kFunctions.end() ? nullptr : &*it;
}

// Only Const and X count as lone operands to fuse into an operation. KX is handled separately in
// emitFused.
bool isPush(const Instr &i)
{
    return i.op == Op::Const || i.op == Op::X;
}

// A parser for one text: call run() once. m_token is the look-ahead token, and code is appended to
// m_code as each part is recognised. A binary operator records m_code.size() before parsing its
// right operand, so emitFused knows where that operand's code begins.
class Parser
{
public:
    Parser(std::string_view text, Decoration decoration)
        : m_scanner(text)
        , m_decoration(decoration)
    {
    }

    std::variant<Program, CompileError> run();

private:
    bool expression();
    bool modulo();
    bool integerDivision();
    bool term();
    bool signedPower();
    bool power();
    bool postfix();
    bool primary();
    bool call(const Function &function);
    bool closeParenthesis();

    void skipDecoration();
    void advance();
    bool fail(ErrorKind kind, const Token &at, std::string name = {});
    bool enter(const Token &at);
    void leave() { --m_depth; }
    bool implicitMultiplication() const;

    void emit(Op op, double k = 0) { m_code.push_back({ op, k }); }
    void emitUnary(Op op);
    void emitBinary(Op op, std::size_t rightBegin);
    void emitFused(Op op, std::size_t rightBegin);
    void foldLast();

    Scanner m_scanner;
    Decoration m_decoration;
    Token m_token;
    // The kind of the token just before m_token, used by implicitMultiplication. closeParenthesis
    // sets it to RightParen when it supplies a ")".
    TokenKind m_previous = TokenKind::End;
    bool m_previousIsPi = false;
    std::vector<Instr> m_code;
    // Only the first fault is kept; after it, every parsing method returns false.
    std::optional<CompileError> m_error;
    // Current nesting, counted by enter() against kMaxNesting and undone by leave() or by
    // signedPower's subtraction.
    int m_depth = 0;
    int m_supplied = 0;
};

// decoration = ( "y" | "f" "(" "x" ")" ) "="     -- names the function and is read past
void Parser::skipDecoration()
{
    // Works on a copy of the scanner, so a mismatch leaves the real one at the start of the text.
    // "y" alone, or "f(x)" without "=", is then parsed as an expression and ends in UnknownName.
    Scanner probe = m_scanner;
    const auto isName
        = [](const Token &t, std::string_view name) { return t.kind == TokenKind::Name && t.name == name; };
    const Token first = probe.next();
    if (isName(first, "f")) {
        if (probe.next().kind != TokenKind::LeftParen || !isName(probe.next(), "x")
            || probe.next().kind != TokenKind::RightParen)
            return;
    } else if (!isName(first, "y")) {
        return;
    }
    if (probe.next().kind == TokenKind::Equals)
        m_scanner = probe;
}

// An "=" past the decoration is an UnexpectedCharacter with its text; an invalid token carries the
// scanner's own error kind. The token is then turned into End, and since fail() keeps only the
// first fault, faults that follow from this early End are not reported.
void Parser::advance()
{
    m_previous = m_token.kind;
    m_previousIsPi = m_token.kind == TokenKind::Name && m_token.name == "pi";
    m_token = m_scanner.next();
    if (m_token.kind == TokenKind::Invalid || m_token.kind == TokenKind::Equals) {
        std::string name(m_token.text);
        fail(m_token.kind == TokenKind::Equals ? ErrorKind::UnexpectedCharacter : m_token.error, m_token,
            std::move(name));
        // Nothing after the first fault is read.
        m_token.kind = TokenKind::End;
    }
}

// Always returns false, so callers can write "return fail(...)". atEnd is set when the token at
// fault is End, as in "2+".
bool Parser::fail(ErrorKind kind, const Token &at, std::string name)
{
    if (!m_error)
        m_error = CompileError { kind, at.position, std::move(name), at.kind == TokenKind::End };
    return false;
}

// The count is raised even when it fails. Each success must be paired with leave(), or the count
// leaks into later checks.
bool Parser::enter(const Token &at)
{
    if (++m_depth > kMaxNesting)
        return fail(ErrorKind::TooDeep, at);
    return true;
}

// input = [ decoration ] expression End
std::variant<Program, CompileError> Parser::run()
{
    if (m_decoration == Decoration::Accepted)
        skipDecoration();
    advance();
    // "y=" with nothing after it also lands here, because the decoration was read past before the
    // first token.
    if (m_token.kind == TokenKind::End && !m_error)
        return CompileError { ErrorKind::Empty, 0, {}, true };
    // After a complete expression, whatever token is left decides the fault: ")" is unmatched, ","
    // is misplaced, and any other token is a missing operator.
    if (expression()) {
        if (m_token.kind == TokenKind::RightParen)
            fail(ErrorKind::UnmatchedRightParen, m_token);
        else if (m_token.kind == TokenKind::Comma)
            fail(ErrorKind::MisplacedComma, m_token);
        else if (m_token.kind != TokenKind::End)
            fail(ErrorKind::MissingOperator, m_token);
    }
    if (m_error)
        return *m_error;

    Program program;
    // The running sum of stack effects is the depth after each instruction; its largest value is
    // the stack that run() needs. End is not yet emitted, so it is not counted.
    int depth = 0;
    for (const Instr &i : m_code) {
        depth += stackEffect(i.op);
        program.stackNeed = std::max(program.stackNeed, depth);
    }
    if (program.stackNeed > kMaxStack) // the nesting limit keeps this from happening
        return CompileError { ErrorKind::TooDeep, 0, {}, false };
    emit(Op::End);
    program.code = std::move(m_code);
    program.suppliedParentheses = m_supplied;
    return program;
}

// expression = modulo { ("+" | "-") modulo }
bool Parser::expression()
{
    if (!modulo())
        return false;
    // Left-associative: each new operand is combined with everything before it. `right` marks
    // where that operand's code begins, which emitBinary needs for fusing.
    while (m_token.kind == TokenKind::Plus || m_token.kind == TokenKind::Minus) {
        const Op op = m_token.kind == TokenKind::Plus ? Op::Add : Op::Sub;
        advance();
        const std::size_t right = m_code.size();
        if (!modulo())
            return false;
        emitBinary(op, right);
    }
    return true;
}

// modulo = integerDivision { "Mod" integerDivision }
bool Parser::modulo()
{
    if (!integerDivision())
        return false;
    // Same pattern one level tighter: Mod binds tighter than + and -.
    while (m_token.kind == TokenKind::Mod) {
        advance();
        const std::size_t right = m_code.size();
        if (!integerDivision())
            return false;
        emitBinary(Op::Mod, right);
    }
    return true;
}

// integerDivision = term { "\" term }
bool Parser::integerDivision()
{
    if (!term())
        return false;
    // Backslash binds tighter than Mod and less tightly than * and /.
    while (m_token.kind == TokenKind::Backslash) {
        advance();
        const std::size_t right = m_code.size();
        if (!term())
            return false;
        emitBinary(Op::IntDiv, right);
    }
    return true;
}

// term = signedPower { ("*" | "/") signedPower | implicit signedPower }
//   implicit: a name, "(" or "√" right after a number, ")", superscript or Pi; "(" right after x
bool Parser::term()
{
    if (!signedPower())
        return false;
    for (;;) {
        Op op = Op::Mul;
        // "*" and "/" take the next operand, and "**" is refused. A token that could start an
        // operand multiplies only when implicitMultiplication allows it; otherwise it is a
        // MissingOperator at that token ("x2" fails at "2"). Any other token ends the term.
        if (m_token.kind == TokenKind::Star || m_token.kind == TokenKind::Slash) {
            op = m_token.kind == TokenKind::Star ? Op::Mul : Op::Div;
            advance();
        } else if (m_token.kind == TokenKind::StarStar) {
            return fail(ErrorKind::DoubleStar, m_token);
        } else if (m_token.kind == TokenKind::Number || m_token.kind == TokenKind::Name
            || m_token.kind == TokenKind::LeftParen || m_token.kind == TokenKind::Root) {
            if (!implicitMultiplication())
                return fail(ErrorKind::MissingOperator, m_token);
        } else {
            return true;
        }
        const std::size_t right = m_code.size();
        if (!signedPower())
            return false;
        emitBinary(op, right);
    }
}

bool Parser::implicitMultiplication() const
{
    // Pi is a number with a name: "πx", "2πx" and "sin(πx)" are products.
    const bool afterValue = m_previous == TokenKind::Number || m_previous == TokenKind::RightParen
        || m_previous == TokenKind::Superscript || m_previousIsPi;
    switch (m_token.kind) {
    case TokenKind::LeftParen:
        return afterValue || m_previous == TokenKind::Name;
    case TokenKind::Name:
    case TokenKind::Root:
        return afterValue;
    default:
        return false;
    }
}

// signedPower = { "+" | "-" } power      -- a sign binds less tightly than ^: -x^2 = -(x^2)
bool Parser::signedPower()
{
    // Signs fold into one parity, so "--x" emits no Neg. Each sign still counts one nesting level
    // until power() returns.
    int signs = 0;
    bool negative = false;
    while (m_token.kind == TokenKind::Plus || m_token.kind == TokenKind::Minus) {
        if (!enter(m_token))
            return false;
        ++signs;
        negative ^= m_token.kind == TokenKind::Minus;
        advance();
    }
    if (!power())
        return false;
    m_depth -= signs;
    // Neg comes after the whole power, which makes -x^2 mean -(x^2).
    if (negative)
        emitUnary(Op::Neg);
    return true;
}

// power = postfix [ "^" signedPower ]    -- the exponent is itself a power, so 2^3^2 = 2^(3^2)
bool Parser::power()
{
    // The exponent is parsed by signedPower, which calls power again. This gives right
    // associativity (2^3^2 = 2^9 = 512) and lets a sign follow "^". enter() runs before advance(),
    // so TooDeep points at the "^".
    if (!postfix())
        return false;
    if (m_token.kind == TokenKind::Caret) {
        if (!enter(m_token))
            return false;
        advance();
        const std::size_t right = m_code.size();
        if (!signedPower())
            return false;
        leave();
        emitBinary(Op::Pow, right);
    }
    return true;
}

// postfix = primary { superscript }
bool Parser::postfix()
{
    if (!primary())
        return false;
    // A superscript is a constant exponent. x² emits X, Const 2, Pow, which emitFused turns into
    // X, Square. Several superscripts chain from the left: x²³ = (x²)³.
    while (m_token.kind == TokenKind::Superscript) {
        const std::size_t right = m_code.size();
        emit(Op::Const, m_token.value);
        advance();
        emitBinary(Op::Pow, right);
    }
    return true;
}

// primary = number | "x" | "Pi" | function "(" arguments ")" | "(" expression ")" | "√" primary
bool Parser::primary()
{
    switch (m_token.kind) {
    // The square root takes a primary, not a power, so √x^2 = (√x)^2. It is emitted as Sqr, the
    // same operation as the Sqr function.
    case TokenKind::Root: {
        if (!enter(m_token))
            return false;
        advance();
        if (!primary())
            return false;
        leave();
        emitUnary(Op::Sqr);
        return true;
    }
    case TokenKind::Number:
        emit(Op::Const, m_token.value);
        advance();
        return true;
    case TokenKind::Name:
        if (m_token.name == "x") {
            emit(Op::X);
        } else if (m_token.name == "pi") {
            // Pi is emitted as a constant, so folding and fusing treat it like a number.
            emit(Op::Const, std::numbers::pi);
        } else if (const Function *function = findFunction(m_token.name)) {
            // call() does its own advance(), which is why it returns before the shared advance()
            // below.
            return call(*function);
        } else {
            // text keeps the name as typed for the message, not the scanner's normalised name.
            std::string name(m_token.text);
            return fail(ErrorKind::UnknownName, m_token, std::move(name));
        }
        advance();
        return true;
    case TokenKind::LeftParen: {
        // A parenthesis counts one nesting level. closeParenthesis may supply a missing ")" at the
        // end of the text.
        if (!enter(m_token))
            return false;
        advance();
        if (!expression() || !closeParenthesis())
            return false;
        leave();
        return true;
    }
    // "**" where an operand is expected gets its own message instead of MissingOperand.
    case TokenKind::StarStar:
        return fail(ErrorKind::DoubleStar, m_token);
    default:
        return fail(ErrorKind::MissingOperand, m_token);
    }
}

// call = function "(" expression { "," expression } ")"
bool Parser::call(const Function &function)
{
    const std::string name(function.name);
    const Token nameToken = m_token;
    advance();
    if (m_token.kind != TokenKind::LeftParen)
        return fail(ErrorKind::MissingParenthesis, nameToken, name); // "sin x" points at sin
    if (!enter(m_token))
        return false;
    advance();
    int count = 0;
    std::size_t lastBegin = m_code.size();
    for (;;) {
        // An empty argument is a fault: "sin()", "round(x,)", or text that ends right after "(" or
        // ",".
        if (m_token.kind == TokenKind::RightParen || m_token.kind == TokenKind::Comma || m_token.kind == TokenKind::End)
            return fail(ErrorKind::MissingArgument, m_token, name);
        // lastBegin marks where the last argument's code begins. With two arguments, that code is
        // the right operand of RoundTo.
        lastBegin = m_code.size();
        if (!expression())
            return false;
        ++count;
        if (m_token.kind != TokenKind::Comma)
            break;
        // With round, the second comma fails: "round(1,2,3)" reports at that comma.
        if (count == function.maxArguments)
            return fail(ErrorKind::TooManyArguments, m_token, name);
        advance();
    }
    if (!closeParenthesis())
        return false;
    leave();
    // Two arguments are only possible for round, so RoundTo is emitted without looking at
    // function.op.
    if (count == 2)
        emitBinary(Op::RoundTo, lastBegin);
    else
        emitUnary(function.op);
    return true;
}

// The ")" of a parenthesis or a call; missing ones are supplied at the end of the text only.
bool Parser::closeParenthesis()
{
    switch (m_token.kind) {
    case TokenKind::RightParen:
        advance();
        return true;
    case TokenKind::End:
        // After a fault, End may stand for an error token, so no ")" is supplied. Example:
        // "tan(x)/(1/(tan(x))" gets one supplied ")".
        if (m_error)
            return false;
        ++m_supplied;
        // Leaves the state as if a ")" had actually been read.
        m_previous = TokenKind::RightParen;
        return true;
    case TokenKind::Comma:
        return fail(ErrorKind::MisplacedComma, m_token);
    default:
        return fail(ErrorKind::MissingOperator, m_token);
    }
}

// When the last operation has only constants for operands, runs it now and keeps its value.
// Folding runs the very instructions evaluation would run, so both give the same bits; an operation
// without a value (1/0, 10^400) is left in place to give no value at every sample.
void Parser::foldLast()
{
    // Nothing is done for a constant or for an operation that reads x. An operation whose stack
    // effect is 0 is treated as taking one operand (top), and any other as taking two.
    const Op op = m_code.back().op;
    if (op == Op::Const || usesX(op))
        return;
    const std::size_t operands = stackEffect(op) == 0 ? 1 : 2;
    if (m_code.size() < operands + 1)
        return;
    const std::size_t begin = m_code.size() - 1 - operands;
    // Every operand must be a constant. Example: "-2" emits Const 2, Neg; running those gives one
    // Const -2.
    for (std::size_t i = begin; i + 1 < m_code.size(); ++i) {
        if (m_code[i].op != Op::Const)
            return;
    }
    std::vector<Instr> program(m_code.begin() + static_cast<std::ptrdiff_t>(begin), m_code.end());
    program.push_back({ Op::End, 0 });
    // x is passed as 0, which none of these instructions read. The stack need equals the number of
    // operands. If there is no value, the code is left as it was.
    if (const std::optional<double> value = detail::run(program.data(), static_cast<int>(operands), 0)) {
        m_code.resize(begin);
        emit(Op::Const, *value);
    }
}

void Parser::emitUnary(Op op)
{
    emit(op);
    foldLast();
}

// The left operand ends at rightBegin - 1, the right operand is code[rightBegin..]. An operand whose
// code ends in a push is that push alone, since everything else ends in an operation. Such an operand
// goes into the operation itself, which saves a trip through the stack.
void Parser::emitBinary(Op op, std::size_t rightBegin)
{
    emitFused(op, rightBegin);
    foldLast();
}

// rightIsPush requires the right operand to be a single push. leftIsPush looks at the instruction
// just before the right operand, which the comment above shows is the whole left operand when it
// is a push.
void Parser::emitFused(Op op, std::size_t rightBegin)
{
    const bool rightIsPush = m_code.size() == rightBegin + 1 && isPush(m_code.back());
    const bool leftIsPush = rightBegin > 0 && isPush(m_code[rightBegin - 1]);

    // 3*x becomes KX 3. When both pushes are x, or both are constants, this is skipped: x*x
    // becomes X, MulX further down, and 2*3 becomes Const 2, MulK 3, which foldLast then turns
    // into Const 6.
    if (op == Op::Mul && rightIsPush && leftIsPush) { // 3*x, x*3
        const Instr &left = m_code[rightBegin - 1];
        const Instr &right = m_code.back();
        if (left.op != right.op) {
            const double k = left.op == Op::Const ? left.k : right.k;
            m_code.pop_back();
            m_code.back() = { Op::KX, k };
            return;
        }
    }

    // The right operand is exactly a KX, so x^2 + 3*x becomes X, Square, AddKX 3.
    if ((op == Op::Add || op == Op::Sub) && m_code.size() == rightBegin + 1 && m_code.back().op == Op::KX) {
        m_code.back().op = op == Op::Add ? Op::AddKX : Op::SubKX; // x^2 + 3*x
        return;
    }

    if (rightIsPush) {
        const Instr right = m_code.back();
        const bool isX = right.op == Op::X;
        Op fused = op;
        double k = right.k;
        switch (op) {
        case Op::Add:
            fused = isX ? Op::AddX : Op::AddK;
            break;
        case Op::Sub:
            // Subtracting a constant becomes adding its negative: x-3 becomes X, AddK -3.
            fused = isX ? Op::SubX : Op::AddK;
            k = -k;
            break;
        case Op::Mul:
            fused = isX ? Op::MulX : Op::MulK;
            break;
        case Op::Div:
            fused = isX ? Op::DivX : Op::DivK;
            break;
        case Op::Pow:
            // Exponents 2 and 3 become Square and Cube; any other constant exponent becomes PowK.
            // When the right push is x, k is 0 and unused.
            fused = isX ? Op::PowX : (k == 2 ? Op::Square : (k == 3 ? Op::Cube : Op::PowK));
            break;
        case Op::IntDiv:
            fused = isX ? Op::IntDivX : Op::IntDivK;
            break;
        case Op::Mod:
            fused = isX ? Op::ModX : Op::ModK;
            break;
        default:
            break;
        }
        if (fused != op) {
            m_code.back() = { fused, k };
            return;
        }
    }

    // Add and Mul commute, so they reuse the top-op forms. Sub, Div and Pow use the forms with the
    // operand on the left; IntDiv, Mod and RoundTo are emitted plainly. The left push is removed
    // from before the right operand's code, and its constant goes into the operation: 2/(x+1)
    // becomes X, AddK 1, KDiv 2.
    if (leftIsPush) {
        const Instr left = m_code[rightBegin - 1];
        const bool isX = left.op == Op::X;
        Op fused = op;
        switch (op) {
        case Op::Add:
            fused = isX ? Op::AddX : Op::AddK;
            break;
        case Op::Sub:
            fused = isX ? Op::XSub : Op::KSub;
            break;
        case Op::Mul:
            fused = isX ? Op::MulX : Op::MulK;
            break;
        case Op::Div:
            fused = isX ? Op::XDiv : Op::KDiv;
            break;
        case Op::Pow:
            fused = isX ? Op::XPow : Op::KPow;
            break;
        default:
            break;
        }
        if (fused != op) {
            m_code.erase(m_code.begin() + static_cast<std::ptrdiff_t>(rightBegin - 1));
            emit(fused, left.k);
            return;
        }
    }
    emit(op);
}

} // namespace

namespace quelvar::expr::detail {

std::variant<Program, CompileError> compileProgram(std::string_view utf8, Decoration decoration)
{
    // A fresh Parser per text, since a Parser's state serves one run only.
    return Parser(utf8, decoration).run();
}

} // namespace quelvar::expr::detail
