#pragma once

// Sets a flag for the life of the object and gives it back its previous value, so that nested
// operations (a drop that removes, then inserts; an edit inside an edit) leave it as they found it.
class CFlagGuard
{
public:
    explicit CFlagGuard(bool& flag) : m_flag(flag), m_previous(flag) { flag = true; }
    ~CFlagGuard() { m_flag = m_previous; }
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};
