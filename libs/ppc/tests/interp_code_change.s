# Guest code for the interpreter's handling of code that changes after it
# ran. The tests rewrite some of these words themselves.

        .text
        .globl  rewrites_itself, patched, before_hooked, hooked_after_addi

# Runs the word at 1: twice and overwrites it with r5 in between: r3 ends as
# the second run of that word leaves it.
rewrites_itself:
        lis     %r4, 1f@ha
        addi    %r4, %r4, 1f@l
        li      %r6, 2
1:      li      %r3, 1
        stw     %r5, 0(%r4)
        addi    %r6, %r6, -1
        cmpwi   %r6, 0
        bne     1b
        blr

# A word the tests rewrite between calls.
patched:
        li      %r3, 7
        blr

# A hook at the second addi.
before_hooked:
        addi    %r3, %r3, 1
hooked_after_addi:
        addi    %r3, %r3, 1
        blr
