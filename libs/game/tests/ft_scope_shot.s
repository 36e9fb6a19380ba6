# The scope shot at its guest address, written from its steps: the fire flag
# taken, the muzzle found, a shot of levels 0 to 9 with its effect and sound,
# any other level the empty click; 0.0 in the small data.
        .globl  fn_800D84D4
        .text
        .set    ZERO, -0x7EFC
start:
fn_800D84D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r29, 52(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     done
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     done
        lbz     %r3, 0x2210(%r31)
        clrlwi  %r3, %r3, 25
        stb     %r3, 0x2210(%r31)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 20
        bl      it_80291CCC
        mr      %r3, %r31
        addi    %r4, %r1, 20
        addi    %r5, %r1, 32
        bl      ftCo_800CDE94
        cmplwi  %r30, 10
        bge     click
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, 32
        mr      %r5, %r30
        bl      it_80291FA8
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 40(%r1)
        li      %r3, 1072
        lwz     %r4, 0(%r31)
        addi    %r5, %r1, 32
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        cmpwi   %r30, 0
        bne     strong
        li      %r4, 252
        b       sound
strong:
        cmpwi   %r30, 5
        bge     strongest
        li      %r4, 255
        b       sound
strongest:
        li      %r4, 256
sound:
        mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       done
click:
        li      %r3, 1029
        mr      %r4, %r29
        addi    %r5, %r1, 32
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 257
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
done:
        lmw     %r29, 52(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
