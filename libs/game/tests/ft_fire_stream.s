# The fire item's flame-stream hook at its guest address, written from its
# steps: the release and press tracking, the start sequence, the stream
# effect and the periodic shot on their timers, the count with its guest
# divide, and the stop; 1.0 and 0.0 in the small data.
        .globl  ftCo_800CE650
        .text
        .set    ONE, -0x7F00
        .set    ZERO, -0x7EFC
        .set    CD, -0x514C

        # the spent-item effect at the shot point, or the stream effect at part 0
        .macro  stream_effect offset, position, zero, part
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     part\@
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, \offset
        bl      it_80292EF8
        mr      %r3, %r31
        addi    %r4, %r1, \offset
        addi    %r5, %r1, \position
        bl      ftCo_800CDE94
        li      %r3, 1029
        mr      %r4, %r30
        addi    %r5, %r1, \position
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 0xEF
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        b       end\@
part\@:
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \zero(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, \part
        bl      lb_8000B1CC
        li      %r3, 1023
        mr      %r4, %r30
        addi    %r5, %r1, \part
        addi    %r6, %r31, 0x2C
        addi    %r7, %r1, \zero
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 0xEE
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
end\@:
        .endm

        # one shot attempt and its count
        .macro  shot_attempt offset, position
        lwz     %r31, 0x2C(%r30)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, \offset
        bl      it_80292EF8
        mr      %r3, %r31
        addi    %r4, %r1, \offset
        addi    %r5, %r1, \position
        bl      ftCo_800CDE94
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     shoot\@
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007ECD4
        b       count\@
shoot\@:
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, \position
        bl      it_80292F14
count\@:
        lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
        lwz     %r4, CD(%r13)
        lwz     %r3, 0x2348(%r31)
        lwz     %r4, 0x5B4(%r4)
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf    %r0, %r0, %r3
        subi    %r3, %r4, 1
        cmpw    %r0, %r3
        bne     counted\@
        mr      %r3, %r30
        bl      ft_800892A0
        mr      %r3, %r30
        bl      ft_80089824
counted\@:
        .endm

        # f1 = the timer at \field less 1.0, stored; eq when it is 0.0 or below
        .macro  count_down field
        lfs     %f1, \field(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \field(%r31)
        lfs     %f1, \field(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        .endm

start:
ftCo_800CE650:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -224(%r1)
        stmw    %r30, 0xD8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     done
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 23, 23
        bne     pressed
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
pressed:
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     waited
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, ONE(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r31)
waited:
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     request
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     request
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2350(%r31)
request:
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     stream
        lbz     %r3, 0x2210(%r31)
        clrlwi  %r3, %r3, 25
        stb     %r3, 0x2210(%r31)
        li      %r0, 1
        stw     %r0, 0x2354(%r31)
        lwz     %r31, 0x2C(%r30)
        stream_effect 0xA0, 0x94, 0x90, 0x84
        shot_attempt 0x78, 0x6C
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        bne     frozen
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xB4(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0xC4
        bl      lb_8000B1CC
        li      %r3, 1021
        mr      %r4, %r30
        addi    %r5, %r1, 0xC4
        addi    %r6, %r31, 0x2C
        addi    %r7, %r1, 0xB4
        crclr   6
        bl      efSync_Spawn
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0xB8
        bl      it_80292EF8
        mr      %r3, %r31
        addi    %r4, %r1, 0xB8
        addi    %r5, %r1, 0xC4
        bl      ftCo_800CDE94
        li      %r3, 1011
        mr      %r4, %r30
        addi    %r5, %r1, 0xC4
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
frozen:
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_SetAnimRate
stream:
        lwz     %r0, 0x2354(%r31)
        cmpwi   %r0, 1
        bne     done
        count_down 0x2344
        bne     shot
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x5AC(%r3)
        stfs    %f0, 0x2344(%r31)
        lwz     %r31, 0x2C(%r30)
        stream_effect 0x58, 0x4C, 0x48, 0x3C
shot:
        count_down 0x2340
        bne     stop
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x5A8(%r3)
        stfs    %f0, 0x2340(%r31)
        shot_attempt 0x30, 0x24
stop:
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x2348(%r31)
        lwz     %r3, 0x5A4(%r3)
        cmpw    %r0, %r3
        blt     done
        lwz     %r0, 0x234C(%r31)
        cmplwi  %r0, 0
        beq     done
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     done
        li      %r0, 0
        stw     %r0, 0x2354(%r31)
        mr      %r3, %r30
        lfs     %f1, ONE(%r2)
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007ECD4
done:
        lmw     %r30, 0xD8(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 224
        mtlr    %r0
        blr
