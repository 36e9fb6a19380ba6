# The damage-panel positions for n players (r3) at their guest address: each
# entry of the HUD root's player positions takes the world position of one
# layout joint; with five or six players every x is squeezed to 0.65 of it.
# r30 = the high half of the HUD root's address, r29 = the loop's entry
# address, r28 = its joint; 0.65 comes from the pool the test writes below
# r2. The code runs a little past the function's 596 bytes (the guest's is
# tighter), but every call site lies inside them.

# The HUD root at 0x804A0FD8: the layout tree at +0x08, the player
# positions at +0x18.
        .set    ROOT_HI, 0x804A
        .set    TREE, 0x0FD8 + 0x08
        .set    POSITIONS, 0x0FD8 + 0x18
        .set    K065_R2, -0x100

# Joint `j` (a register holding it, or an immediate) into the local word.
        .macro  find_joint j, in_register
        lwz     %r3, TREE(%r30)
        addi    %r4, %r1, 8
        .ifnb   \in_register
        mr      %r5, \j
        .else
        li      %r5, \j
        .endif
        li      %r6, -1
        bl      lb_80011E24
        .endm

# The found joint's world position into the entry whose address is in r5.
        .macro  world_position
        lwz     %r3, 8(%r1)
        li      %r4, 0
        bl      lb_8000B1CC
        .endm

        .macro  record j, entry
        find_joint \j
        addi    %r5, %r30, POSITIONS + 12 * \entry
        world_position
        .endm

# x of the entry at `offset` from `reg` times 0.65, as a single.
        .macro  squeeze reg, offset=0
        lfs     %f1, \offset(\reg)
        lfs     %f0, K065_R2(%r2)
        fmuls   %f1, %f1, %f0
        stfs    %f1, \offset(\reg)
        .endm

        .globl  ifAll_802F343C
        .text

ifAll_802F343C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r28, 16(%r1)
        lis     %r30, ROOT_HI
        cmplwi  %r3, 6
        bgt     done
        lis     %r4, cases@ha
        addi    %r4, %r4, cases@l
        slwi    %r0, %r3, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctr
one:
        record  9, 0
        b       done
two:
        record  11, 0
        record  12, 1
        b       done
three:
        record  8, 0
        record  9, 1
        record  10, 2
        b       done
four:
        record  2, 0
        record  3, 1
        record  4, 2
        record  5, 3
        b       done
# Entry 0 from joint 6 and entry 5 from joint 7, then entries 1..4 from
# joints 2..5.
five_or_six:
        record  6, 0
        squeeze %r30, POSITIONS
        record  7, 5
        squeeze %r30, POSITIONS + 12 * 5
        li      %r28, 2
        addi    %r29, %r30, POSITIONS + 12
1:      find_joint %r28, reg
        mr      %r5, %r29
        world_position
        squeeze %r29
        addi    %r28, %r28, 1
        addi    %r29, %r29, 12
        cmpwi   %r28, 6
        blt     1b
done:
        lmw     %r28, 16(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .section .rodata
        .balign 4
cases:  .long   done, one, two, three, four, five_or_six, five_or_six
