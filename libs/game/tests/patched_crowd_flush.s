# The crowd-sound frame process as the guest has it, written from its steps,
# with its reload of LR's slot at 0x803219EC where Recording/FlushFrameBuffer
# branches to its code; and that code, 58 words, as its words are given.
        .set    BASE, 0x803219AC
        .text
start:
        .set    un_80321A00, start + (0x80321A00 - BASE)
        .set    un_80321AF4, start + (0x80321AF4 - BASE)
        .globl  fn_803219AC
fn_803219AC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x804D7050 - 0x804DB6A0(%r13)
        lwz     %r4, 4(%r3)
        lis     %r0, 1
        cmpw    %r4, %r0
        bge     1f
        addi    %r4, %r4, 1
        stw     %r4, 4(%r3)
1:      mr      %r3, %r31
        bl      un_80321A00
        mr      %r3, %r31
        bl      un_80321AF4
        lwz     %r0, 0x1C(%r1)          # 0x803219EC
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr

        .org    0x100
        .globl  flush_frame_buffer
flush_frame_buffer:
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0, 0x3D808000, 0x618C5604, 0x7D8903A6, 0x4E800421
        .long   0x2C030000, 0x418200A8, 0x806DB64C, 0x83C30000, 0x83ADB650, 0x7F9EEA14, 0x2C1D0000, 0x41820090
        .long   0x3860003C, 0x987C0000, 0x806DB654, 0x907C0001, 0x3C608048, 0x80639D30, 0x5463443E, 0x2C030208
        .long   0x806DB654, 0x4082003C, 0x80ADB61C, 0x88850010, 0x2C040000, 0x4082002C, 0x8885000F, 0x2C040000
        .long   0x40820020, 0x80850AC9, 0x3884FF85, 0x80E50AD6, 0x7C872050, 0x7C041800, 0x40800008, 0x7C832378
        .long   0x907C0005, 0x3BBD0009, 0x7FC3F378, 0x7FA4EB78, 0x38A00001, 0x3D808000, 0x618C55F0, 0x7D8903A6
        .long   0x4E800421, 0x38600000, 0x906DB650, 0xBA8100B0, 0x800100E4, 0x382100E0, 0x7C0803A6, 0x8001001C
        .long   0x60000000, 0
