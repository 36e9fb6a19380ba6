# The CPU player's leaf queries at their guest addresses, written from their
# steps: no frames, no calls; the float constants in small data at r2.
        .globl  ftCo_800A2BD4
        .globl  ftCo_800A2C08
        .globl  ftCo_800A3498
        .globl  ftCo_800A589C
        .globl  ftCo_800A5ACC
        .text
        .set    ZERO, -0x100
        .set    ONE, -0xFC

        # r3 = 1 when cr0 holds gt or eq, else 0
        .macro  ge_result
        cror    2, 1, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        .endm

# The target point not behind the fighter.
ftCo_800A2BD4:
        lfs     %f1, 0x1ADC(%r3)
        lfs     %f0, 0xB0(%r3)
        lfs     %f2, 0x2C(%r3)
        fsubs   %f0, %f1, %f0
        lfs     %f1, ZERO(%r2)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f0, %f1
        ge_result
        blr

        .org    0x800A2C08 - 0x800A2BD4
# No target fighter, or it is close or not behind.
ftCo_800A2C08:
        lwz     %r4, 0x1ACC(%r3)
        cmplwi  %r4, 0
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f1, 0xB0(%r4)
        lfs     %f0, 0xB0(%r3)
        lfs     %f2, ONE(%r2)
        fsubs   %f1, %f1, %f0
        fabs    %f0, %f1
        fcmpo   %cr0, %f0, %f2
        bge     2f
        li      %r3, 1
        blr
2:      lfs     %f0, 0x2C(%r3)
        lfs     %f2, ZERO(%r2)
        fmuls   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f2
        ge_result
        blr

        .org    0x800A3498 - 0x800A2BD4
# The airborne climb test.
ftCo_800A3498:
        lbz     %r0, 0x1B82(%r3)
        rlwinm. %r0, %r0, 30, 31, 31
        beq     1f
        li      %r3, 0
        blr
1:      lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        beq     2f
        li      %r3, 0
        blr
2:      lfs     %f1, 0xCC(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        li      %r3, 0
        blr
3:      lwz     %r0, 0x824(%r3)
        andi.   %r0, %r0, 0xFFF
        beq     4f
        li      %r3, 1
        blr
4:      lwz     %r0, 4(%r3)
        cmpwi   %r0, 17
        bne     5f
        fcmpo   %cr0, %f1, %f0
        mfcr    %r0
        rlwinm  %r3, %r0, 1, 31, 31
        blr
5:      lfs     %f2, 0x6F8(%r3)
        lfs     %f3, 0x7A0(%r3)
        lfs     %f4, 0x1FF0(%r3)
        fadds   %f2, %f2, %f3
        fadds   %f2, %f4, %f2
        lfs     %f3, 0x1AE0(%r3)
        fcmpo   %cr0, %f3, %f2
        mfcr    %r0
        rlwinm  %r3, %r0, 2, 31, 31
        blr

        .org    0x800A589C - 0x800A2BD4
# The other fighter of the same player slot.
ftCo_800A589C:
        cmplwi  %r3, 0
        bne     1f
        blr
1:      lis     %r4, 0x804D
        lwz     %r4, 0x782C(%r4)
        lwz     %r5, 0x20(%r4)
        lwz     %r6, 0(%r3)
        lbz     %r7, 0xC(%r3)
        b       4f
2:      cmplw   %r5, %r6
        beq     3f
        lwz     %r8, 0x2C(%r5)
        lbz     %r0, 0xC(%r8)
        cmplw   %r0, %r7
        bne     3f
        lbz     %r0, 0x221F(%r8)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     5f
        li      %r3, 0
        blr
5:      mr      %r3, %r8
        blr
3:      lwz     %r5, 8(%r5)
4:      cmplwi  %r5, 0
        bne     2b
        li      %r3, 0
        blr

        .org    0x800A5ACC - 0x800A2BD4
# The level-paced gate.
ftCo_800A5ACC:
        lbz     %r0, 0x1B81(%r3)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     1f
        li      %r3, 0
        blr
1:      lwz     %r4, 0x1B04(%r3)
        li      %r5, 120
        divw    %r0, %r4, %r5
        mullw   %r0, %r0, %r5
        subf    %r4, %r0, %r4
        lwz     %r0, 0x1A98(%r3)
        li      %r5, 100
        cmpwi   %r0, 2
        beq     8f
        li      %r5, 80
        cmpwi   %r0, 3
        beq     8f
        li      %r5, 60
        cmpwi   %r0, 4
        beq     8f
        li      %r5, 40
        cmpwi   %r0, 5
        beq     8f
        li      %r5, 30
        cmpwi   %r0, 6
        beq     8f
        li      %r5, 20
        cmpwi   %r0, 7
        beq     8f
        li      %r5, 10
        cmpwi   %r0, 8
        beq     8f
        cmpwi   %r0, 9
        beq     9f
        li      %r3, 0
        blr
8:      cmpw    %r4, %r5
        li      %r3, 0
        blelr
        li      %r3, 1
        blr
9:      li      %r3, 1
        blr
