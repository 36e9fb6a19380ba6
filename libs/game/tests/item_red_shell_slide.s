# The red shell's slide callbacks written from their steps at their guest
# addresses, for the lockstep test of their ports: the trail step, the turn
# round at a wall, the animations of the ground and air slides with their
# lifetime and hit-delay countdowns, and the ground slide's collision with
# its wall bounce, spin and drop into the air slide. Singles in the operand
# order of the steps; 0.0 and 1.0 in a table behind the code.
        .set    BASE, 0x8028CFE0
        .set    TURN_ROUND, 0x8028D4A8

        .include "item_kind_guest.inc"
        .include "item_red_shell_guest.inc"

        .macro  save size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  restore size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

# f2 = 0.0 and f3 = 1.0.
        .macro  constants
        lis     %r12, ZERO@ha
        lfs     %f2, ZERO@l(%r12)
        lfs     %f3, ONE@l(%r12)
        .endm

# The hit delay of the item in \item counted down while above 0.0 (or not
# a number), else the hit flags set unless flag 0x04 is; wants constants.
        .macro  hit_delay item
        lfs     %f1, 0xDD8(\item)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        beq     3f
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0xDD8(\item)
        b       4f
3:      lbz     %r0, 0xDCD(\item)
        andi.   %r0, %r0, 4
        bne     4f
        mr      %r3, %r30
        bl      it_80275444
4:
        .endm

# The trail step of the shell in r30/r31 with its offset vector at
# r1+\local.
        .macro  trail local
        constants
        lfs     %f1, 0xDDC(%r31)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        beq     5f
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0xDDC(%r31)
        b       6f
5:      lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x48(%r4)
        lwz     %r6, 0x4C(%r4)
        lwz     %r7, 0x50(%r4)
        stw     %r5, \local(%r1)
        stw     %r6, \local+4(%r1)
        stw     %r7, \local+8(%r1)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, \local(%r1)
        fmuls   %f0, %f1, %f0
        stfs    %f0, \local(%r1)
        mr      %r3, %r30
        addi    %r4, %r31, 0xBC0
        li      %r5, 2
        li      %r6, 0x405
        lwz     %r7, 0x28(%r30)
        addi    %r8, %r1, \local
        crclr   6
        bl      efAsync_Spawn
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x44(%r4)
        stfs    %f0, 0xDDC(%r31)
6:
        .endm

# Velocity x and the seek acceleration of the item in \item negated.
        .macro  turn item
        lfs     %f0, 0x40(\item)
        fneg    %f0, %f0
        stfs    %f0, 0x40(\item)
        lfs     %f0, 0xDE0(\item)
        fneg    %f0, %f0
        stfs    %f0, 0xDE0(\item)
        .endm

        .text
        .globl  it_8028CFE0
it_8028CFE0:
        save    48
        trail   0x18
        restore 48

        at      0x8028D4A8
        .globl  fn_8028D4A8
fn_8028D4A8:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        turn    %r4
        bl      it_80272980
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x8028DC5C
        .globl  itRshell_UnkMotion5_Anim
itRshell_UnkMotion5_Anim:
        save    56
        constants
        lfs     %f1, 0xDD4(%r31)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        b       9f
1:      fsubs   %f0, %f1, %f3
        stfs    %f0, 0xDD4(%r31)
        hit_delay %r31
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 5
        bne     8f
        trail   0x1C
8:      li      %r3, 0
9:      restore 56

        at      0x8028DFE8
        .globl  itRshell_UnkMotion5_Coll
itRshell_UnkMotion5_Coll:
        prologue 72
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        address %r4, TURN_ROUND
        bl      it_8026D8A4
        cmpwi   %r3, 0
        beq     7f
        mr      %r3, %r30
        addi    %r4, %r1, 0x20
        bl      it_80276348
        cmpwi   %r3, 0
        beq     6f
        turn    %r31
        mr      %r3, %r30
        bl      it_80272980
        mr      %r3, %r30
        bl      it_80275444
6:      lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     8f
        spin
        b       8f
7:      mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        bl      it_8028E170
8:      li      %r3, 0
        epilogue 72

        at      0x8028E2D4
        .globl  itRshell_UnkMotion6_Anim
itRshell_UnkMotion6_Anim:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        constants
        lfs     %f1, 0xDD4(%r4)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        beq     8f
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0xDD4(%r4)
        hit_delay %r4
        lwz     %r4, 0x2C(%r30)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 5
        bne     8f
        mr      %r3, %r30
        bl      it_8028CFE0
8:      li      %r3, 0
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

ZERO:           .float  0.0
ONE:            .float  1.0
