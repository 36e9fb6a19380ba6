# The fighter's camera proc as the guest has it, written from its blocks,
# and the recording code that appends the fighter's post-frame event.
        .text
        .globl  Fighter_procCamera
Fighter_procCamera:                     # 0x8006D9EC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     1f
        mr      %r3, %r30
        bl      ftCommon_8008021C
        lwz     %r12, 0x21AC(%r31)
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        mr      %r3, %r30
        blrl
1:      lwz     %r0, 0x1C(%r1)          # 0x8006DA34: the patch site
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .macro  word_field from, to
        lwz     %r3, \from(%r31)
        stw     %r3, \to(%r29)
        .endm
        .macro  byte_field from, to
        lbz     %r3, \from(%r31)
        stb     %r3, \to(%r29)
        .endm
        .globl  post_frame
post_frame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lis     %r12, 0x8000
        ori     %r12, %r12, 0x5604
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     9f
        lbz     %r3, 0x221F(%r31)
        rlwinm. %r3, %r3, 0, 27, 27
        bne     9f
        lbz     %r27, 0xC(%r31)
        lwz     %r3, -0x49B4(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r28, -0x49B0(%r13)
        add     %r29, %r3, %r28
        li      %r3, 0x38
        stb     %r3, 0(%r29)
        lwz     %r3, -0x49AC(%r13)
        stw     %r3, 1(%r29)
        stb     %r27, 5(%r29)
        mr      %r3, %r31
        lis     %r12, 0x8000
        ori     %r12, %r12, 0x55F8
        mtctr   %r12
        bctrl
        stb     %r3, 6(%r29)
        lwz     %r3, 4(%r31)
        stb     %r3, 7(%r29)
        lwz     %r3, 0x10(%r31)
        sth     %r3, 8(%r29)
        word_field 0xB0, 0x0A
        word_field 0xB4, 0x0E
        word_field 0x2C, 0x12
        word_field 0x1830, 0x16
        word_field 0x1998, 0x1A
        lwz     %r3, 0x208C(%r31)
        stb     %r3, 0x1E(%r29)
        lhz     %r3, 0x2090(%r31)
        stb     %r3, 0x1F(%r29)
        lwz     %r3, 0x18C4(%r31)
        stb     %r3, 0x20(%r29)
        mr      %r3, %r27
        lis     %r12, 0x8003
        ori     %r12, %r12, 0x3BD8
        mtctr   %r12
        bctrl
        stb     %r3, 0x21(%r29)
        word_field 0x894, 0x22
        byte_field 0x2218, 0x26
        byte_field 0x221A, 0x27
        byte_field 0x221B, 0x28
        byte_field 0x221C, 0x29
        byte_field 0x221F, 0x2A
        word_field 0x2340, 0x2B
        lwz     %r3, 0xE0(%r31)
        stb     %r3, 0x2F(%r29)
        lwz     %r3, 0x83C(%r31)
        sth     %r3, 0x30(%r29)
        lwz     %r3, 0x168(%r31)
        lbz     %r26, 0x1968(%r31)
        subf    %r3, %r26, %r3
        stb     %r3, 0x32(%r29)
        byte_field 0x25FF, 0x33
        lwz     %r3, 0x1988(%r31)
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0x198C(%r31)
1:      stb     %r3, 0x34(%r29)
        word_field 0x80, 0x35
        word_field 0x84, 0x39
        word_field 0x8C, 0x3D
        word_field 0x90, 0x41
        word_field 0xEC, 0x45
        word_field 0x195C, 0x49
        word_field 0x14, 0x4D
        lhz     %r3, 0x18EC(%r31)
        sth     %r3, 0x51(%r29)
        lhz     %r3, 0x2088(%r31)
        sth     %r3, 0x53(%r29)
        lwz     %r3, -0x49B0(%r13)
        addi    %r3, %r3, 0x55
        stw     %r3, -0x49B0(%r13)
9:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lwz     %r0, 0x1C(%r1)
        nop
        .long   0
