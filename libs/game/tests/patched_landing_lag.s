# The aerial landing as the guest has it, written from its steps (the
# L-cancel compare at 0x8008D698, the patch site), and the recording code
# that notes the L-cancel status.
        .text
        .set    INT_BIAS, 0x804D84B8 - 0x804DF9E0
        .globl  ftCo_LandingAir_EnterWithLag
ftCo_LandingAir_EnterWithLag:           # 0x8008D5FC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        li      %r4, -1
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x2200(%r5)
        cmplwi  %r0, 0
        beq     enter
        lwz     %r7, 0x10(%r5)
        addi    %r6, %r7, -65
        cmplwi  %r6, 4
        bgt     check
        slwi    %r6, %r6, 2
        add     %r6, %r5, %r6
        lfs     %f1, 0x1F8(%r6)
        addi    %r4, %r7, 5
        b       check
        .org    0x88
check:  cmpwi   %r4, -1
        beq     enter
        lwz     %r6, -0x514C(%r13)      # 0x8008D68C
        lbz     %r5, 0x67F(%r5)
        lwz     %r0, 0xE4(%r6)
        cmpw    %r5, %r0                # 0x8008D698: the patch site
        bge     enter
        lfs     %f0, 0xE8(%r6)          # 0x8008D6A0
        fdivs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        stfd    %f0, 0x30(%r1)
        lwz     %r5, 0x2C(%r1)
        lwz     %r0, 0x34(%r1)
        cmpwi   %r5, 0
        bne     1f
        li      %r0, 1
1:      xoris   %r0, %r0, 0x8000
        lfd     %f0, INT_BIAS(%r2)
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f1, 0x28(%r1)
        fsubs   %f1, %f1, %f0
enter:  cmpwi   %r4, -1                 # 0x8008D6E4
        beq     2f
        bl      ftCo_LandingAir_EnterWithMsidLag
        b       3f
2:      bl      ftCo_Landing_Enter_Basic
3:      lwz     %r0, 0x3C(%r1)          # 0x8008D6F8
        addi    %r1, %r1, 0x38
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  get_lcancel_status
get_lcancel_status:
        cmpw    %r5, %r0
        bge     1f
        li      %r7, 1
        b       2f
1:      li      %r7, 2
2:      lwz     %r8, 0x2C(%r3)
        stb     %r7, 0x25FF(%r8)
        cmpw    %r5, %r0
        nop
        .long   0
