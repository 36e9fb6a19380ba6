# The push-on stage's contact flag and the values it reports, written from
# their steps at their guest addresses: the collision-joint callback, the
# pair and the value of a key for the single-player modes, and the value of
# a collision line; their callees are stand-ins of the test.
        .text
        .globl  fn_802190A0
        .globl  grPushOn_80219204
        .globl  grPushOn_80219230
        .globl  grPushOn_80219458
        .set    PARAM, 0x804D6AB8
        .set    FILE_NAME, 0x803E7B68
        .set    NO_KEY, 0x804D4930

# r3 map object 1's Ground, r5 the touching object's collision record, r7
# the contact kind: a fighter's contact of kind 1 or 2 sets the flag.
fn_802190A0:
        addi    %r0, %r7, -1
        cmplwi  %r0, 1
        bgtlr
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 0, 25, 28
        cmpwi   %r0, 8
        bnelr
        lbz     %r0, 0xC4(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0xC4(%r3)
        blr

# r3 the key, r4 and r5 the words to fill.
        .org    0x164
grPushOn_80219204:
        lis     %r6, PARAM@ha
        lwz     %r6, PARAM@l(%r6)
        slwi    %r0, %r3, 3
        add     %r6, %r6, %r0
        lwz     %r0, -0x4AC(%r6)
        stw     %r0, 0(%r4)
        lha     %r0, -0x4A8(%r6)
        stw     %r0, 0(%r5)
        blr

# r3 the key; r3 = its value in the table of 33 entries ended by -1.
        .org    0x190
grPushOn_80219230:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r4, PARAM@ha
        lwz     %r4, PARAM@l(%r4)
        li      %r5, 0
entry:  slwi    %r0, %r5, 3
        add     %r6, %r4, %r0
        lwz     %r0, 0x10C(%r6)
        cmpwi   %r0, -1
        beq     missing
        cmpw    %r0, %r3
        bne     next
        lwz     %r3, 0x110(%r6)
        b       found
next:   addi    %r5, %r5, 1
        cmpwi   %r5, 32
        ble     entry
missing:
        lis     %r3, FILE_NAME@ha
        addi    %r3, %r3, FILE_NAME@l
        li      %r4, 861
        lis     %r5, NO_KEY@ha
        addi    %r5, %r5, NO_KEY@l
        bl      __assert
        li      %r3, 0
found:  lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 a collision line; r3 = its value.
        .org    0x3B8
grPushOn_80219458:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        cmpwi   %r3, -1
        beq     none
        bl      mpJointFromLine
        cmpwi   %r3, 1
        bne     joint2
        mr      %r3, %r31
        bl      mpLineGetKind
        lis     %r4, PARAM@ha
        lwz     %r4, PARAM@l(%r4)
        lwz     %r3, 4(%r4)
        b       out
joint2: cmpwi   %r3, 2
        bne     none
        mr      %r3, %r31
        bl      mpLineGetKind
        lis     %r4, PARAM@ha
        lwz     %r4, PARAM@l(%r4)
        cmpwi   %r3, 1
        beq     kind1
        cmpwi   %r3, 2
        beq     kind2
        cmpwi   %r3, 4
        beq     kind4
        cmpwi   %r3, 8
        bne     none
        lwz     %r3, 0x14(%r4)
        b       out
kind4:  lwz     %r3, 0x10(%r4)
        b       out
kind2:  lwz     %r3, 0xC(%r4)
        b       out
kind1:  lwz     %r3, 8(%r4)
        b       out
none:   li      %r3, 0
out:    lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
