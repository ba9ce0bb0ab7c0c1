// The ADX twins of detail/toom_linear.h: 64-bit words, x86-64, System V
// ABI, for processors with BMI2 (mulx and shlx/shrx, which leave the flags
// alone) and ADX (adcx and adox, two carry chains in CF and OF).
//
// A pass runs over n words with its pointers past their ends; rcx counts
// from -(n + e) up to 0 by four words a turn, e = -n mod 4 the words the
// first turn skips: it enters the turn at word e through the pass's table.
// The chains live in the flags from the first word to the last, so the
// turn moves by lea, ends by jrcxz, and a subtraction is an addition of
// the complement with CF set at the start (no borrow) and inverted at the
// end. Each pass reads a word of each operand before it writes that word
// of a result, so a result may be an operand.

	.text

// A pass named \L over \n words (nonzero): rcx = -(n + e) and \tgt at the
// turn's entry for e; \tmp clobbered, the flags too.
.macro pass_entry L, n, tgt, tmp
	mov	\n, %rcx
	neg	%rcx
	mov	%rcx, \tmp
	and	$3, \tmp
	and	$-4, %rcx
	lea	\L\()_table(%rip), \tgt
	movslq	(\tgt,\tmp,4), \tmp
	add	\tmp, \tgt
.endm

// The turn of pass \L, word \word by offsets 0, 8, 16, 24 with the pair
// of registers \x and \y swapping roles from word to word (for the passes
// that carry a word from one to the next), and its table of entries. The
// turn starts on 32 bytes, so that its speed does not hang on where the
// linker puts the function.
.macro pass_turn L, word, x, y
	.p2align 5
\L\()_w0:
	\word	0, \x, \y
\L\()_w1:
	\word	8, \y, \x
\L\()_w2:
	\word	16, \x, \y
\L\()_w3:
	\word	24, \y, \x
	lea	4(%rcx), %rcx
	jrcxz	\L\()_done
	jmp	\L\()_w0
	.p2align 2
\L\()_table:
	.long	\L\()_w0 - \L\()_table, \L\()_w1 - \L\()_table
	.long	\L\()_w2 - \L\()_table, \L\()_w3 - \L\()_table
\L\()_done:
.endm

// Each pointer register after \n past its n words.
.macro past_ends n, p:vararg
	.irp	r, \p
	lea	(\r,\n,8), \r
	.endr
.endm

// eax = 2 \hi + \lo for the conditions \hi and \lo of set<cc>; ecx
// clobbered.
.macro two_flags hi, lo
	set\hi	%al
	set\lo	%cl
	movzbl	%al, %eax
	movzbl	%cl, %ecx
	lea	(%rcx,%rax,2), %eax
.endm

// A pass's symbol, on 32 bytes as its turn.
.macro pass_function name
	.p2align 5
	.globl	\name
	.hidden	\name
	.type	\name, @function
\name:
.endm

// s[i] = a[i] + b[i] + OF and d[i] = a[i] + ~b[i] + CF, a in rdx, b in
// r11, s in rdi, d in rsi (the registers \x and \y unused).
.macro add_sub_word off, x, y
	mov	\off(%rdx,%rcx,8), %r8
	mov	\off(%r11,%rcx,8), %r10
	mov	%r8, %rax
	adox	%r10, %rax
	not	%r10
	adcx	%r10, %r8
	mov	%rax, \off(%rdi,%rcx,8)
	mov	%r8, \off(%rsi,%rcx,8)
.endm

// word_t add_sub_big_adx(word_t *s, word_t *d, const word_t *a,
//                        const word_t *b, size_t n)
// Returns 2 OF + 1 - CF: the sum's carry and the difference's borrow.
pass_function bignum_add_sub_big_adx
	test	%r8, %r8
	jz	.Las_zero
	mov	%rcx, %r11
	past_ends	%r8, %rdi, %rsi, %rdx, %r11
	pass_entry	.Las, %r8, %r9, %r10
	xor	%eax, %eax
	stc
	jmp	*%r9
	pass_turn	.Las, add_sub_word, %r8, %r8
	two_flags	o, nc
	ret
.Las_zero:
	xor	%eax, %eax
	ret
	.size	bignum_add_sub_big_adx, . - bignum_add_sub_big_adx

// r[i] = a[i] \op b[i] with the carry or borrow in CF, a in rsi, b in
// rdx, r in rdi (the registers \x and \y unused).
.macro adc_word off, x, y
	mov	\off(%rsi,%rcx,8), %rax
	adc	\off(%rdx,%rcx,8), %rax
	mov	%rax, \off(%rdi,%rcx,8)
.endm

.macro sbb_word off, x, y
	mov	\off(%rsi,%rcx,8), %rax
	sbb	\off(%rdx,%rcx,8), %rax
	mov	%rax, \off(%rdi,%rcx,8)
.endm

// word_t add_words_adx(word_t *r, const word_t *a, const word_t *b,
//                      size_t n), n >= 1, and sub_words_adx alike (\word
// adc_word or sbb_word): returns CF, the carry or the borrow.
.macro words_pass name, L, word
pass_function \name
	past_ends	%rcx, %rdi, %rsi, %rdx
	mov	%rcx, %r9
	pass_entry	\L, %r9, %r9, %r10
	xor	%eax, %eax
	jmp	*%r9
	pass_turn	\L, \word, %rax, %rax
	setc	%al
	movzbl	%al, %eax
	ret
	.size	\name, . - \name
.endm

	words_pass	bignum_add_words_adx, .Law, adc_word
	words_pass	bignum_sub_words_adx, .Lsw, sbb_word

// r9 = (b[i] << sh) | (b[i - 1] >> (64 - sh)): b[i] loaded into \cur,
// b[i - 1] in \prev (zero before word 0) spent; sh in r8, 64 - sh in r10
// (shrx takes it mod 64). The two halves have no bit in common, so lea
// joins them without touching the flags.
.macro shifted_word off, cur, prev
	mov	\off(%rdx,%rcx,8), \cur
	shlx	%r8, \cur, %r9
	shrx	%r10, \prev, \prev
	lea	(%r9,\prev), %r9
.endm

// r[i] = a[i] + shifted b + CF
.macro addlsh_word off, cur, prev
	shifted_word	\off, \cur, \prev
	adc	\off(%rsi,%rcx,8), %r9
	mov	%r9, \off(%rdi,%rcx,8)
.endm

// r[i] = a[i] + ~shifted b + CF
.macro sublsh_word off, cur, prev
	shifted_word	\off, \cur, \prev
	not	%r9
	adc	\off(%rsi,%rcx,8), %r9
	mov	%r9, \off(%rdi,%rcx,8)
.endm

// The start of a shift-and-add pass (r in rdi, a in rsi, b in rdx, n in
// rcx, sh in r8d): pointers past the ends, 64 - sh in r10, the entry in
// r9, both words of b in hand zero; CF clear.
.macro lsh_start L
	past_ends	%rcx, %rdi, %rsi, %rdx
	mov	%rcx, %r9
	mov	%r8d, %r8d
	mov	%r8, %r10
	neg	%r10
	pass_entry	\L, %r9, %r9, %r11
	xor	%r11d, %r11d
	xor	%eax, %eax
.endm

// word_t addlsh_words_adx(word_t *r, const word_t *a, const word_t *b,
//                         size_t n, int sh), n >= 1, 0 < sh < 64
// The last turn's last word of b is in rax.
pass_function bignum_addlsh_words_adx
	lsh_start	.Lal
	jmp	*%r9
	pass_turn	.Lal, addlsh_word, %r11, %rax
	shrx	%r10, %rax, %rax
	adc	$0, %rax
	ret
	.size	bignum_addlsh_words_adx, . - bignum_addlsh_words_adx

// word_t sublsh_words_adx(word_t *r, const word_t *a, const word_t *b,
//                         size_t n, int sh), n >= 1, 0 < sh < 64
// Returns the word shifted out of b plus the borrow, 1 - CF.
pass_function bignum_sublsh_words_adx
	lsh_start	.Lsl
	stc
	jmp	*%r9
	pass_turn	.Lsl, sublsh_word, %r11, %rax
	cmc
	shrx	%r10, %rax, %rax
	adc	$0, %rax
	ret
	.size	bignum_sublsh_words_adx, . - bignum_sublsh_words_adx

// r[i - 1] = (d[i - 1] >> 1) | (d[i] << 63), d[i] = a[i] \op b[i] with
// the chain in CF loaded into \cur, d[i - 1] in \prev spent; 1 in r8, 63
// in r10; r[i - 1] through rdi, which points one word below.
.macro half_word op, off, cur, prev
	mov	\off(%rsi,%rcx,8), \cur
	\op	\off(%rdx,%rcx,8), \cur
	shrx	%r8, \prev, \prev
	shlx	%r10, \cur, %r9
	lea	(%r9,\prev), %r9
	mov	%r9, \off(%rdi,%rcx,8)
.endm

.macro add_half_word off, cur, prev
	half_word	adc, \off, \cur, \prev
.endm

.macro sub_half_word off, cur, prev
	half_word	sbb, \off, \cur, \prev
.endm

// word_t add_half_big_adx(word_t *r, const word_t *a, const word_t *b,
//                           size_t n), n >= 1, and sub_half_big_adx
// alike (\first add or sub, \word its turn's word): word 0 before the
// turn (its d in both registers, so that either may be the one before the
// entry's word), words 1 to n - 1 by the turn, each writing the word
// below; then r[n - 1] = d[n - 1] >> 1. Returns CF.
.macro half_pass name, L, first, word
pass_function \name
	cmp	$1, %rcx
	je	\L\()_one
	mov	(%rsi), %rax
	mov	(%rdx), %r11
	past_ends	%rcx, %rsi, %rdx
	lea	-8(%rdi,%rcx,8), %rdi
	lea	-1(%rcx), %r9
	pass_entry	\L, %r9, %r9, %r10
	mov	$1, %r8d
	mov	$63, %r10d
	\first	%r11, %rax
	mov	%rax, %r11
	jmp	*%r9
	pass_turn	\L, \word, %r11, %rax
	shrx	%r8, %rax, %rax
	mov	%rax, (%rdi)
	setc	%al
	movzbl	%al, %eax
	ret
\L\()_one:
	mov	(%rsi), %rax
	\first	(%rdx), %rax
	setc	%cl
	shr	$1, %rax
	mov	%rax, (%rdi)
	movzbl	%cl, %eax
	ret
	.size	\name, . - \name
.endm

	half_pass	bignum_add_half_big_adx, .Lah, add, add_half_word
	half_pass	bignum_sub_half_big_adx, .Lsh, sub, sub_half_word

// With m = (2^64 - 1) / 3 and P = a m (words P[i] = low(a[i] m) +
// high(a[i - 1] m) + OF), the quotient q = -P (1 + beta + beta^2 + ...)
// mod beta^n, so q[i] = q[i - 1] + ~P[i] + CF: one carry chain a word for
// each, the products off both. q[i - 1] in r10, m in rdx.
.macro div3_word off, hin, hout
	mov	\off(%rsi,%rcx,8), %r11
	mulx	%r11, %rax, \hout
	adox	\hin, %rax
	not	%rax
	adcx	%rax, %r10
	mov	%r10, \off(%rdi,%rcx,8)
.endm

// void divexact_by3_big_adx(word_t *r, const word_t *a, size_t n)
pass_function bignum_divexact_by3_big_adx
	test	%rdx, %rdx
	jz	.Ld3_zero
	past_ends	%rdx, %rdi, %rsi
	pass_entry	.Ld3, %rdx, %r11, %r8
	movabs	$0x5555555555555555, %rdx
	xor	%r8d, %r8d
	xor	%r9d, %r9d
	xor	%r10d, %r10d
	stc
	jmp	*%r11
	pass_turn	.Ld3, div3_word, %r8, %r9
.Ld3_zero:
	ret
	.size	bignum_divexact_by3_big_adx, . - bignum_divexact_by3_big_adx

	.section	.note.GNU-stack, "", @progbits
