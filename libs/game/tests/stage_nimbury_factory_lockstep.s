# The floating-platform stage's map-object factory, written from its steps at
# its guest address; its callees are stand-ins of the test.
        .text
        .globl  setupStageCallbacks
        .set    CALLBACKS, 0x803E6800
        .set    FORMAT, 0x803E6A70
        .set    FILE_NAME, 0x803E6A94

# r3 the map-object index.
setupStageCallbacks:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r29, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     made
        lis     %r3, FORMAT@ha
        addi    %r3, %r3, FORMAT@l
        lis     %r4, FILE_NAME@ha
        addi    %r4, %r4, FILE_NAME@l
        li      %r5, 264
        mr      %r6, %r29
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       out
made:   lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r31)
        stw     %r0, 0xC(%r31)
        mr      %r3, %r30
        lis     %r4, grDisplay_801C5DB0@ha
        addi    %r4, %r4, grDisplay_801C5DB0@l
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r29, 20
        lis     %r28, CALLBACKS@ha
        addi    %r28, %r28, CALLBACKS@l
        add     %r28, %r28, %r0
        lwz     %r0, 0xC(%r28)
        cmplwi  %r0, 0
        beq     no_callback3
        lwz     %r0, 0xC(%r28)
        stw     %r0, 0x1C(%r31)
no_callback3:
        lwz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     no_on_init
        lwz     %r12, 0(%r28)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r30
        blrl
no_on_init:
        lwz     %r0, 8(%r28)
        cmplwi  %r0, 0
        beq     no_process
        mr      %r3, %r30
        lwz     %r4, 8(%r28)
        li      %r5, 4
        bl      TUL_GObj_SetupProc
no_process:
        mr      %r3, %r30
out:    lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
